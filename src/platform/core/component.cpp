#include "platform/core/component.h"

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace platform {

Transform& Component::GetTransform() const { return owner->GetTransform(); }
Runtime& Component::Engine() const { return owner->Engine(); }
bool Component::IsActiveAndEnabled() const { return owner && owner->IsActiveInHierarchy() && !owner->IsPendingDestroy(); }

RoutineHandle Component::StartRoutine(Routine routine) { return Engine().Routines().Start(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { Engine().Routines().Stop(handle); }
void Component::StopAllRoutines() { Engine().Routines().StopAllOwnedBy(*this); }

}  // namespace platform
