/*
 * Checks how a camera turns world points into pixels, pixels into world points and rays, and which
 * camera of a scene counts as the main one. Each test builds its own scene from JSON, takes the
 * camera out by path, and compares the results with trigonometry or with the opposite conversion.
 * A screen point holds pixels counted from the bottom-left corner and, in z, the depth along the
 * camera's forward axis, which is what makes the way back to the world possible. A ray holds an
 * origin at the camera and a direction of length one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/render/camera.h"
#include "platform/render/render_scene.h"

namespace platform {
namespace {

using testing::RenderScene;

// The camera is off the origin and turned about two axes, so depth along its view differs from
// world z, and a mix-up of the two shows in the tests that use this scene.
constexpr const char* TiltedCameraScene = R"({"objects": [
  {"name": "Camera", "position": [1, 6, -12], "rotation": [20, 5, 0],
   "components": [{"type": "Camera", "fieldOfView": 50, "isMain": true}]}
]})";

TEST(Camera, WorldPointsLandOnTheScreenWithBottomLeftOriginAndDepth) {
    RenderScene scene(540, 960);
    scene.Build(R"({"objects": [{"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "fieldOfView": 60}]}]})");
    Camera& camera = scene.Get<Camera>("/Camera");

    // The camera at z = -10 looks along +z, so the origin lies on its axis 10 units ahead: half of
    // 540 by 960 gives pixel (270, 480), and z is 10.
    Vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // +x is right on the screen and +y is up (left-handed world, bottom-left pixels).
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}).x, 270.0f);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 0}).y, 480.0f);
    // The top edge of the view at depth 10 is tan(30°) × 10 above the axis.
    float top = std::tan(glm::radians(30.0f)) * 10.0f;
    // The field of view is the vertical angle, so half of 60° is what reaches the top: a point
    // about 5.77 up at depth 10 lands on y = 960.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, top, 0}).y, 960.0f, 1e-2f);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, -15}).z, -5.0f, 1e-4f) << "a point behind the camera has negative depth";
}

TEST(Camera, ScreenToWorldAndBackIsTheSamePoint) {
    RenderScene scene(540, 960);
    scene.Build(TiltedCameraScene);
    Camera& camera = scene.Get<Camera>("/Camera");
    struct Case {
        Vec3 Screen;
    };
    // The centre, two opposite corners and two uneven pixels, at depths from 0.5 to 100. Depth has
    // to be above zero here: at depth 0 every pixel of a perspective view falls on the camera
    // itself and the way back is lost.
    const Case cases[] = {{{270, 480, 12}}, {{0, 0, 0.5f}}, {{540, 960, 30}}, {{12.5f, 900, 7}}, {{400, 33, 100}}};
    for (const Case& c : cases) {
        Vec3 world = camera.ScreenToWorldPoint(c.Screen);
        Vec3 back = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, c.Screen.x, 1e-2f) << c.Screen.x << "," << c.Screen.y;
        EXPECT_NEAR(back.y, c.Screen.y, 1e-2f) << c.Screen.x << "," << c.Screen.y;
        // The allowed error grows with the depth, 0.0005 at depth 0.5 and 0.1 at depth 100,
        // because float rounding grows with the size of the numbers.
        EXPECT_NEAR(back.z, c.Screen.z, 1e-3f * c.Screen.z) << c.Screen.x << "," << c.Screen.y;
        // Depth is along the camera's forward axis, not the distance from the camera.
        Vec3 forward = camera.GetTransform().GetRotation() * VecForward;
        // The dot product with the unit forward vector keeps just the part of the offset that runs
        // along the view. For a corner pixel the full distance is longer than this.
        EXPECT_NEAR(glm::dot(world - camera.GetTransform().GetPosition(), forward), c.Screen.z, 1e-3f * c.Screen.z);
    }
}

TEST(Camera, RaysThroughPixelsPointWhereTheFieldOfViewSays) {
    RenderScene scene(540, 960);
    scene.Build(R"({"objects": [{"name": "Camera", "position": [0, 2, -10], "components": [{"type": "Camera", "fieldOfView": 60}]}]})");
    Camera& camera = scene.Get<Camera>("/Camera");
    const float halfV = glm::radians(30.0f);
    // The horizontal half angle follows from the vertical one through the aspect ratio, applied to
    // the tangent and not to the angle: tan(30°) × 540 / 960 is about 0.325, which gives about
    // 18°.
    const float halfH = std::atan(std::tan(halfV) * 540.0f / 960.0f);
    struct Case {
        Vec2 Pixel;
        Vec3 Direction;
    };
    const Case cases[] = {
        {{270, 480}, {0, 0, 1}},
        {{270, 960}, {0, std::sin(halfV), std::cos(halfV)}},
        {{270, 0}, {0, -std::sin(halfV), std::cos(halfV)}},
        {{540, 480}, {std::sin(halfH), 0, std::cos(halfH)}},
        {{0, 480}, {-std::sin(halfH), 0, std::cos(halfH)}},
    };
    for (const Case& c : cases) {
        Ray ray = camera.ScreenPointToRay(c.Pixel);
        EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
        EXPECT_NEAR(ray.Direction.x, c.Direction.x, 1e-4f) << c.Pixel.x << "," << c.Pixel.y;
        EXPECT_NEAR(ray.Direction.y, c.Direction.y, 1e-4f) << c.Pixel.x << "," << c.Pixel.y;
        EXPECT_NEAR(ray.Direction.z, c.Direction.z, 1e-4f) << c.Pixel.x << "," << c.Pixel.y;
        // The ray starts at the camera and passes through the pixel's world point.
        EXPECT_EQ(ray.Origin, Vec3(0.0f, 2.0f, -10.0f));
        Vec3 far = camera.ScreenToWorldPoint(Vec3(c.Pixel, 20.0f));
        // With a unit direction, the length of this cross product is the distance of the point
        // from the ray's line, so zero means the ray passes through it.
        EXPECT_NEAR(glm::length(glm::cross(far - ray.Origin, ray.Direction)), 0.0f, 1e-3f);
    }
}

// A tap's ray is one ray whichever way it is reached: from the pixel, or through the point that
// touch input reports for the pixel, or through a world point shown at that pixel.
TEST(Camera, ATapsRayIsTheSameFromThePixelAndThroughItsWorldPoints) {
    RenderScene scene(540, 960);
    scene.Build(TiltedCameraScene);
    Camera& camera = scene.Get<Camera>("/Camera");
    // Must match the camera's position in TiltedCameraScene.
    const Vec3 eye(1, 6, -12);
    for (Vec2 pixel : {Vec2(270, 480), Vec2(0, 0), Vec2(540, 960), Vec2(31.5f, 802.25f)}) {
        const Ray tap = camera.ScreenPointToRay(pixel);
        EXPECT_NEAR(glm::distance(tap.Origin, eye), 0.0f, 1e-5f);
        for (float depth : {0.5f, 12.0f, 300.0f}) {
            const Vec3 touched = camera.ScreenToWorldPoint(Vec3(pixel, depth));
            const Ray through = camera.RayThrough(touched);
            // The origins are compared exactly because both rays start at the same camera
            // position. The directions come from different calculations and may differ by
            // rounding.
            EXPECT_EQ(through.Origin, tap.Origin);
            EXPECT_NEAR(glm::distance(through.Direction, tap.Direction), 0.0f, 1e-5f) << pixel.x << "," << pixel.y << " at " << depth;
            // Here the depth is a distance along the slanted ray, so the resulting z is smaller
            // than it for pixels off the centre. That is why x and y alone are compared.
            const Vec3 shown = camera.WorldToScreenPoint(tap.Origin + tap.Direction * depth);
            EXPECT_NEAR(shown.x, pixel.x, 1e-2f);
            EXPECT_NEAR(shown.y, pixel.y, 1e-2f);
        }
    }
    // The offset from the camera to itself has no length and cannot be normalised. The result is a
    // zero vector, which a caller can test for, instead of NaN.
    EXPECT_EQ(camera.RayThrough(eye).Direction, Vec3(0.0f)) << "no direction from the camera to itself";
}

TEST(Camera, ConversionsFollowTheScreenSize) {
    RenderScene scene(540, 960);
    scene.Build(TiltedCameraScene);
    Camera& camera = scene.Get<Camera>("/Camera");
    Vec3 world = camera.ScreenToWorldPoint({540, 960, 10});
    // The new size has the same aspect ratio, so the world point of the old top-right corner must
    // land on the new one. A camera that kept the size it was built with would still answer (540,
    // 960).
    scene.Engine().GetScreen() = Screen{1080, 1920};
    Vec3 screen = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, 1080.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 1920.0f, 1e-2f);
}

TEST(Camera, MainIsTheActiveCameraMarkedMainElseTheFirstActive) {
    RenderScene scene;
    scene.Build(R"({"objects": [
      {"name": "Off", "active": false, "components": [{"type": "Camera", "isMain": true}]},
      {"name": "First", "components": [{"type": "Camera"}]},
      {"name": "Marked", "components": [{"type": "Camera", "isMain": true}]}
    ]})");
    // The inactive camera comes first and is marked main, yet it is passed over. The marked one
    // also wins over an unmarked active camera that stands before it in the scene.
    EXPECT_EQ(Camera::Main(scene.GetScene()), &scene.Get<Camera>("/Marked"));
    scene.Find("/Marked").SetActive(false);
    EXPECT_EQ(Camera::Main(scene.GetScene()), &scene.Get<Camera>("/First"));
    scene.Find("/First").SetActive(false);
    // With no active camera there is no main camera, so callers have to expect null.
    EXPECT_EQ(Camera::Main(scene.GetScene()), nullptr);
}

TEST(Camera, ScaledCameraObjectDoesNotZoom) {
    RenderScene scene;
    scene.Build(R"({"objects": [{"name": "Camera", "position": [0, 0, -10], "scale": [3, 3, 3], "components": [{"type": "Camera"}]}]})");
    Camera& camera = scene.Get<Camera>("/Camera");
    Vec3 world = camera.ScreenToWorldPoint({540, 960, 10});
    // The pixel is the top-right corner of the default screen and the default view is 60° high, so
    // the height is about 5.77. If the object's scale of 3 entered the view, the result would be
    // off by that factor.
    EXPECT_NEAR(world.y, std::tan(glm::radians(30.0f)) * 10.0f, 1e-3f);
}

}  // namespace
}  // namespace platform
