// The all-levels dialog's store button opens the store page of this very application.
#include <gtest/gtest.h>

#include <memory>

#include "hud_scene.h"
#include "platform/backend/recording_url_opener.h"
#include "platform/services/application_id.h"
#include "platform/ui/rect_transform.h"
#include "ui/clickable_button.h"
#include "ui/dialog_manager.h"
#include "ui/url_opener_module.h"

namespace ballorder::testing {
namespace {

TEST(StorePageTest, RateUsOpensTheMarketPageOfThePackageIdAndNothingElse) {
    HudScene scene;
    auto opener = std::make_unique<platform::RecordingUrlOpener>();
    // Taken before the move below: moving the unique_ptr hands over ownership but leaves the
    // object at its address, so the recorder can still be read.
    platform::RecordingUrlOpener& urls = *opener;
    scene.Engine().AddModule(std::make_unique<UrlOpenerModule>(std::move(opener)));
    scene.Start();
    platform::SceneObject& dialog =
        DialogManager::Instance->AddDialog(scene.Engine().GetScene().FindTemplate("FinishAllLevelDialog"), nullptr);
    // Lets the face rise first; with an offset still at 0 the hold loop below would end at once.
    scene.Step(2);
    platform::SceneObject& store = scene.Find(dialog.Path() + "/Panel/StoreButton");
    auto* button = store.GetComponent<ClickableButton>();
    const platform::UiRect rect = store.GetComponent<platform::RectTransform>()->ScreenRect();
    const platform::Vec2 at{rect.X + rect.Width / 2, rect.Y + rect.Height / 2};
    scene.Engine().GetInput().PushMouseDown(0, at);
    // A down and up within one frame does not click, so the mouse is held until the face is at the
    // bottom. The cap of 30 frames keeps a stuck face from hanging the test.
    for (int frame = 0; frame < 30 && button->GetCurrentOffset() > 0.0f; ++frame) scene.Step();
    scene.Engine().GetInput().PushMouseUp(0, at);
    scene.Step();

    const std::string id(platform::ApplicationId());
    // An empty id would let a link without any package pass the next check.
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(urls.Urls(), std::vector<std::string>{"market://details?id=" + id});
    scene.Step(5);
    EXPECT_EQ(urls.Urls().size(), 1u);
}

}  // namespace
}  // namespace ballorder::testing
