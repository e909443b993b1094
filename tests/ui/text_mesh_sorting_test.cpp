// TextMeshSorting keeps its text mesh on its layer and order, frame after frame.
#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "platform/render/text_mesh.h"
#include "ui/text_mesh_sorting.h"

namespace ballorder {
namespace {

TEST(TextMeshSortingTest, ReappliesItsLayerAndOrderEveryFrame) {
    platform::Runtime runtime;
    platform::SceneObject& object = runtime.GetScene().CreateObject("Hint");
    auto& text = object.AddComponent<platform::TextMesh>();
    auto& sorting = object.AddComponent<TextMeshSorting>();
    sorting.SortingLayerName = "Foreground";
    sorting.SortingOrder = 10;

    runtime.Frame(1.0f / 60);
    EXPECT_EQ(text.GetSortingLayer(), "Foreground");
    EXPECT_EQ(text.GetSortingOrder(), 10);

    // Something else moves the renderer: the next frame puts it back.
    text.SetSortingLayer("Background");
    text.SetSortingOrder(-4);
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(text.GetSortingLayer(), "Foreground");
    EXPECT_EQ(text.GetSortingOrder(), 10);

    // New values of its own fields land in the next frame, not before.
    sorting.SortingLayerName = "UI";
    sorting.SortingOrder = -2;
    EXPECT_EQ(text.GetSortingLayer(), "Foreground");
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(text.GetSortingLayer(), "UI");
    EXPECT_EQ(text.GetSortingOrder(), -2);
}

}  // namespace
}  // namespace ballorder
