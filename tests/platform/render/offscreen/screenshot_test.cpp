/*
 * Draws a fuller scene with a canvas on top, saves the frame as a PNG and decodes it again with
 * stb_image to compare it byte for byte with the pixels read from the renderer. The PNG goes to a
 * temporary folder unless an environment variable names another file. A second test checks that
 * saving reports failure through its return value. In both tests Draw comes before the renderer's
 * WritePng, which takes no image and so depends on a frame having been drawn.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "platform/render/offscreen/offscreen_fixture.h"
#include "support/temp_assets.h"

namespace platform::testing {
namespace {

// A small board: lit balls on a box, a tube, a card of sprites, a text mesh and a UI bar with a
// label. BALLORDER_RENDER_PREVIEW=<file> keeps its frame for a look.
constexpr const char* BoardScene = R"({
  "materials": {
    "Board": {"_Color": [0.93, 0.86, 0.74], "_Shininess": 8},
    "Red": {"_Color": [0.92, 0.18, 0.2], "_HColor": [1, 0.6, 0.6]},
    "Green": {"_Color": [0.2, 0.78, 0.3], "_HColor": [0.6, 1, 0.6]},
    "Blue": {"_Color": [0.2, 0.45, 0.95], "_HColor": [0.6, 0.7, 1]},
    "Yellow": {"_Color": [1, 0.8, 0.15], "_HColor": [1, 0.95, 0.6]},
    "Glass": {"_Color": [0.8, 0.9, 1, 0.35], "_HColor": [1, 1, 1], "_Shininess": 96}
  },
  "objects": [
    {"name": "Camera", "position": [0, 9, -11], "rotation": [38, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 50, "backgroundColor": [0.55, 0.78, 0.95, 1]}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "DirectionalLight", "intensity": 0.9}]},
    {"name": "Board", "position": [0, -0.25, 0], "scale": [8, 0.5, 9],
     "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Board"}]},
    {"name": "Ball1", "position": [-2, 0.5, -1], "components": [{"type": "MeshRenderer", "material": "Red"}]},
    {"name": "Ball2", "position": [-0.6, 0.5, 0.6], "components": [{"type": "MeshRenderer", "material": "Green"}]},
    {"name": "Ball3", "position": [1.1, 0.5, -1.6], "components": [{"type": "MeshRenderer", "material": "Blue"}]},
    {"name": "Ball4", "position": [2.2, 0.5, 1.2], "components": [{"type": "MeshRenderer", "material": "Yellow"}]},
    {"name": "Tube", "position": [0, 1.5, 3], "scale": [1.2, 3, 1.2],
     "components": [{"type": "MeshRenderer", "mesh": "tube", "material": "Glass"}]},
    {"name": "Card", "position": [0, 3, 4], "rotation": [38, 0, 0], "children": [
      {"name": "Back", "components": [{"type": "SpriteRenderer", "shape": "roundedRect", "size": [4, 1.4], "cornerRadius": 0.3, "color": [1, 1, 1, 0.9]}]},
      {"name": "C1", "position": [-1.2, 0, 0], "components": [{"type": "SpriteRenderer", "shape": "circle", "size": [0.9, 0.9], "color": [0.92, 0.18, 0.2, 1], "sortingOrder": 1}]},
      {"name": "C2", "position": [0, 0, 0], "components": [{"type": "SpriteRenderer", "shape": "circle", "size": [0.9, 0.9], "color": [0.2, 0.78, 0.3, 1], "sortingOrder": 1}]},
      {"name": "C3", "position": [1.2, 0, 0], "components": [{"type": "SpriteRenderer", "shape": "check", "size": [0.9, 0.9], "color": [0.2, 0.45, 0.95, 1], "sortingOrder": 1}]}
    ]},
    {"name": "Note", "position": [0, 0.05, -3.2], "rotation": [90, 0, 0],
     "components": [{"type": "TextMesh", "text": "Tap the balls", "characterSize": 0.6, "color": [0.35, 0.25, 0.2, 1]}]}
  ]})";

using Screenshot = OffscreenTest;

// Ties three views of one frame together: the file's bytes, the Rgba array and the At accessor.
// The file and the array start with the top row, while At counts y from the bottom.
TEST_F(Screenshot, PngHoldsTheFrameTopRowFirst) {
    RenderScene scene(FrameWidth, FrameHeight);
    scene.Build(BoardScene);
    UiDrawItem bar;
    bar.Kind = UiDrawKind::Rect;
    // Fills y 430 to 480, the topmost 50 rows, so the picture's first row lies within the bar.
    bar.Rect = {0, FrameHeight - 50.0f, static_cast<float>(FrameWidth), 50};
    bar.Tint = {0.15f, 0.2f, 0.35f, 0.85f};
    UiDrawItem title;
    title.Kind = UiDrawKind::Text;
    title.Rect = bar.Rect;
    title.Tint = {1, 1, 1, 1};
    title.Text = "LEVEL 12";
    title.FontSize = 30;
    UiDrawItem button;
    button.Kind = UiDrawKind::Rect;
    button.Sprite = "roundedRect";
    button.Rect = {60, 20, 150, 44};
    button.Tint = {1.0f, 0.55f, 0.1f, 1};
    // Starts from the title to take over its kind and white tint; only the place, the text and the
    // size are changed.
    UiDrawItem label = title;
    label.Rect = button.Rect;
    label.Text = "Next";
    label.FontSize = 24;
    // The list order is the drawing order, so each text has to follow the rectangle it is written
    // on or it would be covered.
    PixelImage frame = Draw(scene, {bar, title, button, label});

    // Declared at test scope so that the folder object outlives both the writing and the reading
    // of the file.
    testsupport::TempAssets folder;
    const char* preview = std::getenv("BALLORDER_RENDER_PREVIEW");
    // A variable that is set but empty counts as not set; otherwise the path would be an empty
    // string.
    const std::string path = preview && *preview ? std::string(preview) : folder.Path() + "/frame.png";
    ASSERT_TRUE(renderer->WritePng(path));

    int width = 0, height = 0, channels = 0;
    // The last argument asks for four bytes per pixel whatever the file holds, which matches the
    // layout of Rgba. The file's own channel count goes to channels and is not checked.
    unsigned char* decoded = stbi_load(path.c_str(), &width, &height, &channels, 4);
    // Has to stop the test on failure, because the pointer is read just below.
    ASSERT_NE(decoded, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, FrameWidth);
    EXPECT_EQ(height, FrameHeight);
    // The file's first row is the frame's top: the title bar.
    const std::vector<uint8_t> pixels(decoded, decoded + static_cast<size_t>(width) * height * 4);
    // The bytes are already copied into the vector, 270 * 480 * 4 = 518400 of them, so the
    // decoder's buffer can go before a later check has a chance to fail.
    stbi_image_free(decoded);
    EXPECT_EQ(pixels, frame.Rgba);
    Rgba8 fileTopLeft{pixels[0], pixels[1], pixels[2], pixels[3]};
    // Byte 0 of the file belongs to the top-left pixel, which At addresses as y = 479.
    EXPECT_EQ(fileTopLeft, frame.At(0, FrameHeight - 1));
    // PixelIs is used here for its negative: x = 5 lies left of the button, so the orange test
    // must not pass. The lambda captures nothing, which lets it convert to the plain function
    // pointer that PixelIs takes.
    EXPECT_TRUE(PixelIs(frame, 5, 30, [](Rgba8 p) { return p.R > 200 && p.G > 100 && p.B < 80; }, "orange button") == false)
        << "the button starts at x = 60";
    // Ten pixels inside the button's left edge. Its tint comes to roughly 255, 140, 26, which
    // meets all three limits.
    EXPECT_TRUE(PixelIs(frame, 70, 30, [](Rgba8 p) { return p.R > 200 && p.G > 100 && p.B < 80; }, "orange button"));
}

TEST_F(Screenshot, UnwritablePathIsReported) {
    RenderScene scene(FrameWidth, FrameHeight);
    scene.Build(SceneWith(""));
    // The image is not needed; drawing first gives the renderer a frame, so that the refusal below
    // comes from the missing folder.
    Draw(scene);
    EXPECT_FALSE(renderer->WritePng("/nonexistent-folder/frame.png"));
    // This is the free function, not the renderer's method. The image is default-constructed and
    // holds no frame, and that has to be refused even where the folder exists.
    EXPECT_FALSE(WritePng(PixelImage{}, "/tmp/never-written.png"));
}

}  // namespace
}  // namespace platform::testing
