/*
 * Checks which mesh renderers can be drawn as an exact sphere and what data is then handed over:
 * centre, radius, colours and material numbers. Each scene puts the tested object under a parent,
 * so the values have to come from the combined world transform. An empty result means that the
 * renderer does not qualify.
 */
#include "platform/render/exact_sphere.h"

#include <gtest/gtest.h>

#include "platform/render/mesh_renderer.h"
#include "platform/render/render_scene.h"

namespace platform::testing {
namespace {

TEST(ExactSphere, OnlyOpaqueEvenlyScaledSpheresAreDrawnExactly) {
    struct Case {
        const char* Object;  // the tested object is /Parent/It
        // The centre is in x, y, z and the radius in w. Empty means that the object must not be
        // drawn this way.
        std::optional<Vec4> Expected;
    };
    // The sphere mesh has a diameter of 1, so a scale of 2 gives radius 1. A scale of -2 mirrors
    // the sphere without changing its shape, so its size alone counts. The last three fail for one
    // reason each: uneven scale, a see-through colour with alpha 0.5, and a mesh that is no
    // sphere.
    const Case cases[] = {
        {R"("position": [1, 2, 3], "scale": [2, 2, 2], "components": [{"type": "MeshRenderer", "material": "Red"}])", Vec4(1, 2, 3, 1)},
        {R"("scale": [-2, 2, 2], "components": [{"type": "MeshRenderer", "material": "Red"}])", Vec4(0, 0, 0, 1)},
        {R"("scale": [2, 2, 3], "components": [{"type": "MeshRenderer", "material": "Red"}])", std::nullopt},
        {R"("components": [{"type": "MeshRenderer", "material": "Clear"}])", std::nullopt},
        {R"("components": [{"type": "MeshRenderer", "mesh": "box", "material": "Red"}])", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Object);
        RenderScene scene;
        // The case supplies the fields that follow the child's name, so this text ends in a comma
        // and the tail closes the child, its list, the parent, the object list and the scene.
        scene.Build(std::string(R"({"materials": {"Red": {"_Color": [0.9, 0.1, 0.1], "_HColor": [1, 0.5, 0.5], "_Shininess": 40},
                                                 "Clear": {"_Color": [1, 1, 1, 0.5]}},
                                    "objects": [{"name": "Parent", "position": [0, 0, 0], "children": [{"name": "It", )") +
                    c.Object + "}]}]}");
        const auto* renderer = scene.Find("/Parent/It").GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        const std::optional<SphereInstance> exact = ExactSphereOf(*renderer);
        ASSERT_EQ(exact.has_value(), c.Expected.has_value());
        // The assertion above has made both sides agree, so an empty result is the expected one
        // and there is nothing to compare.
        if (!exact) continue;
        EXPECT_EQ(exact->Sphere, *c.Expected);
        EXPECT_EQ(exact->Base, (Color{0.9f, 0.1f, 0.1f, 1.0f}));
        EXPECT_EQ(exact->Highlight, Vec3(1.0f, 0.5f, 0.5f));
        // The shininess comes first. The second number is 0 for a material that sets no more than
        // these three properties.
        EXPECT_EQ(exact->Material, Vec2(40.0f, 0.0f));
    }
}

TEST(ExactSphere, AScaledParentScalesTheSphere) {
    RenderScene scene;
    scene.Build(R"({"objects": [{"name": "Parent", "position": [0, 1, 0], "scale": [3, 3, 3],
                                 "children": [{"name": "It", "position": [1, 0, 0], "components": [{"type": "MeshRenderer"}]}]}]})");
    // The parent's scale applies to the child's offset and to its size: x is 0 + 3 × 1 = 3, y
    // stays at the parent's 1, and the radius is 0.5 × 3 = 1.5. No material is named, and the
    // sphere still qualifies.
    const std::optional<SphereInstance> exact = ExactSphereOf(*scene.Find("/Parent/It").GetComponent<MeshRenderer>());
    ASSERT_TRUE(exact.has_value());
    EXPECT_NEAR(exact->Sphere.w, 1.5f, 1e-5f);
    EXPECT_NEAR(exact->Sphere.x, 3.0f, 1e-5f);
    EXPECT_NEAR(exact->Sphere.y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace platform::testing
