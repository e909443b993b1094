/*
 * Wires the engine and the game together. InstallGame fills a runtime with component types,
 * modules and scene-file sections, and belongs before a scene is loaded, since scene files name
 * those types. GameServices opens the storage of one data folder and lends it to two process-wide
 * objects for its own lifetime.
 */
#include "app/game_install.h"

#include "gameplay/game_analysis.h"
#include "gameplay/register_gameplay_components.h"
#include "kit/game_data_manager.h"
#include "kit/register_kit_components.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/register_anim_components.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_world.h"
#include "platform/render/register_render_components.h"
#include "platform/render/render_sections.h"
#include "platform/sdl/sdl_url_opener.h"
#include "platform/services/analytics_kit.h"
#include "platform/services/analytics_outbox.h"
#include "platform/services/preference_store.h"
#include "platform/tween/effect_tweens.h"
#include "platform/ui/register_ui_components.h"
#include "presentation/register_presentation_components.h"
#include "ui/register_ui_game_components.h"
#include "ui/url_opener_module.h"

namespace ballorder {

void RegisterComponentTypes(platform::ComponentRegistry& registry) {
    platform::RegisterPhysicsComponents(registry);
    platform::RegisterRenderComponents(registry);
    platform::RegisterUiComponents(registry);
    platform::RegisterAnimComponents(registry);
    RegisterKitComponents(registry);
    RegisterGameplayComponents(registry);
    RegisterUiGameComponents(registry);
    RegisterPresentationComponents(registry);
}

void InstallGame(platform::Runtime& runtime) {
    RegisterComponentTypes(runtime.Registry());
    runtime.AddModule(std::make_unique<platform::PhysicsWorld>());
    runtime.AddModule(std::make_unique<platform::AnimationSystem>(runtime));
    // Takes the runtime's own seed, so the effects follow the seed the run was given.
    runtime.AddModule(std::make_unique<platform::EffectTweens>(runtime.Options().Seed));
    runtime.AddModule(std::make_unique<UrlOpenerModule>(std::make_unique<platform::SdlUrlOpener>()));
    platform::InstallRenderSections(runtime);
    platform::InstallPhysicsSections(runtime);
}

// The kit is built on the outbox, so the outbox must stay declared before it. Attaching comes
// last: if a member's constructor throws, neither process-wide object has been touched.
GameServices::GameServices(const std::string& dataFolder)
    : store(std::make_shared<platform::PreferenceStore>(dataFolder)),
      outbox(std::make_shared<platform::AnalyticsOutbox>(dataFolder)),
      kit(std::make_shared<platform::AnalyticsKit>(*outbox)) {
    GameDataManager::Instance().AttachStore(store);
    GameAnalysis::Instance().AttachKit(kit);
}

// The process-wide objects outlive this one, so they are detached before the members go. Keep one
// instance alive at a time, as destroying either of two would detach both objects.
GameServices::~GameServices() {
    GameAnalysis::Instance().AttachKit(nullptr);
    GameDataManager::Instance().AttachStore(nullptr);
}

}  // namespace ballorder
