// The toast in a scene loaded from a file, at 60 frames per second and time scale 1, so frame n
// ends at n/60 s of game time.
#include <gtest/gtest.h>

#include "kit/register_kit_components.h"
#include "kit/toast_canvas.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/register_ui_components.h"
#include "support/temp_assets.h"

namespace ballorder {
namespace {

constexpr const char* cToastScene = R"({"objects": [
    {"name": "ToastCanvas", "components": [
        {"type": "Canvas"},
        {"type": "ToastCanvas", "Toast": "/ToastCanvas/Toast", "ToastText": "/ToastCanvas/Toast/Text:Label"}],
     "children": [
        {"name": "Toast", "active": false, "children": [
            {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Label", "text": "scene text"}]}]}]},
    {"name": "Board"}]})";

constexpr const char* cOtherScene = R"({"objects": [{"name": "Elsewhere"}]})";

class ToastCanvasTest : public ::testing::Test {
protected:
    ToastCanvasTest() {
        assets.WriteScene("Toast", cToastScene);
        assets.WriteScene("Other", cOtherScene);
        platform::RegisterUiComponents(runtime.Registry());
        RegisterKitComponents(runtime.Registry());
        runtime.LoadSceneNow("Toast");
    }

    // Runs frames until frame number `frame` has ended.
    void RunTo(int frame) {
        while (runtime.GetTime().FrameCount() < frame) runtime.Frame(1.0f / 60);
    }
    ToastCanvas& Toast() { return *ToastCanvas::Instance(); }
    bool IsShown() { return Toast().Toast->IsActiveSelf(); }
    const std::string& Text() { return Toast().ToastText->text; }

    testsupport::TempAssets assets;
    platform::Runtime runtime{platform::RuntimeOptions{.AssetsFolder = assets.Path()}};
};

TEST_F(ToastCanvasTest, TheSceneGivesTheInstanceItsToastAndLeavesItAsItWas) {
    ASSERT_NE(ToastCanvas::Instance(), nullptr);
    EXPECT_TRUE(Toast().Object().SurvivesSceneLoads());
    EXPECT_FALSE(IsShown());
    EXPECT_EQ(Text(), "scene text");
}

TEST_F(ToastCanvasTest, OverlappingShowsHideWhenTheLastDisplayTimeRunsOut) {
    struct Case {
        float FirstSeconds;
        int SecondAtFrame;
        float SecondSeconds;
        int HiddenAtFrame;
    };
    const Case cases[] = {
        {3.0f, 60, 1.0f, 180},  // the later, shorter show does not cut the first one short
        {1.0f, 30, 3.0f, 210},  // nor does the first one's end hide the second
    };
    for (const Case& c : cases) {
        Toast().Show("A", c.FirstSeconds);
        const int start = int(runtime.GetTime().FrameCount());
        EXPECT_TRUE(IsShown());
        EXPECT_EQ(Text(), "A");
        RunTo(start + c.SecondAtFrame);
        Toast().Show("B", c.SecondSeconds);
        EXPECT_EQ(Text(), "B");
        RunTo(start + c.HiddenAtFrame - 2);
        EXPECT_TRUE(IsShown()) << c.FirstSeconds;
        EXPECT_EQ(Toast().PendingShows(), 1);
        RunTo(start + c.HiddenAtFrame + 1);
        EXPECT_FALSE(IsShown()) << c.FirstSeconds;
        EXPECT_EQ(Toast().PendingShows(), 0);
        EXPECT_EQ(Text(), "B");  // hiding leaves the text alone
    }
}

TEST_F(ToastCanvasTest, AZeroSecondShowHidesAtTheNextFrameNotInsideShow) {
    Toast().Show("now", 0.0f);
    EXPECT_TRUE(IsShown());
    runtime.Frame(1.0f / 60);
    EXPECT_FALSE(IsShown());

    // Unless another display time is still pending.
    Toast().Show("long", 1.0f);
    Toast().Show("blink", 0.0f);
    runtime.Frame(1.0f / 60);
    EXPECT_TRUE(IsShown());
    EXPECT_EQ(Text(), "blink");
}

TEST_F(ToastCanvasTest, APendingHideSurvivesASceneReload) {
    Toast().Show("saved", 1.0f);
    runtime.LoadScene("Other");
    RunTo(30);
    ASSERT_NE(runtime.GetScene().Find("/Elsewhere"), nullptr);
    ASSERT_EQ(runtime.GetScene().Find("/Board"), nullptr);
    ASSERT_NE(ToastCanvas::Instance(), nullptr);
    EXPECT_TRUE(IsShown());
    RunTo(62);
    EXPECT_FALSE(IsShown());
    EXPECT_EQ(Toast().PendingShows(), 0);
}

TEST_F(ToastCanvasTest, TheLastToastToComeToLifeIsTheInstance) {
    ToastCanvas* first = ToastCanvas::Instance();
    runtime.LoadSceneNow("Toast");  // the first survives, the file brings a second
    ToastCanvas* second = ToastCanvas::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(runtime.GetScene().FindAll<ToastCanvas>().size(), 2u);
}

}  // namespace
}  // namespace ballorder
