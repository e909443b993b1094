/*
 * Reaches the engine, the scene and its routine runner through the owning object, so these calls
 * need an attached component; only IsActiveAndEnabled also answers without an owner, with false.
 */
#include "platform/core/component.h"

#include "platform/core/routine_runner.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace platform {

Transform& Component::GetTransform() const { return owner->GetTransform(); }
Runtime& Component::Engine() const { return owner->Engine(); }
bool Component::IsActiveAndEnabled() const { return owner && owner->IsActiveInHierarchy() && !owner->IsPendingDestroy(); }

// The component goes along as the routine's owner, by which StopAllRoutines later picks it.
RoutineHandle Component::StartRoutine(Routine routine) { return owner->GetScene().Routines().Start(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { owner->GetScene().Routines().Stop(handle); }
void Component::StopAllRoutines() { owner->GetScene().Routines().StopAllOwnedBy(*this); }

}  // namespace platform
