/*
 * Flattens the canvas hierarchy into draw items in screen pixels. WalkCanvases hands over each
 * node with its inherited alpha and DrawSpace, and the callback turns the node's images and labels
 * into items, appended in the order of the visit. That order is the paint order, so callers must
 * keep it.
 */
#include "platform/ui/canvas_draw_list.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace platform {
namespace {

constexpr float RadiansToDegrees = 57.29577951308232f;

// The element's unrotated rectangle on screen, and its turn.
void Place(const RectSpace& space, UiDrawItem& item) {
    Vec2 xAxis(space.LocalToScreen[0]), yAxis(space.LocalToScreen[1]);
    Vec2 centre = space.ToScreen(space.Min + 0.5f * space.Size);
    // Size may be negative, so its magnitude is used: -20 units at 2 pixels per unit give a width
    // of 40. The centre is right under either sign.
    float width = std::fabs(space.Size.x) * glm::length(xAxis);
    float height = std::fabs(space.Size.y) * glm::length(yAxis);
    item.Rect = {centre.x - 0.5f * width, centre.y - 0.5f * height, width, height};
    float turn = std::atan2(xAxis.y, xAxis.x) * RadiansToDegrees;
    // Sines and cosines in the map can leave a tiny remainder; a turn under 0.0001 degrees becomes
    // exactly 0.
    item.RotationDegrees = std::fabs(turn) < 1e-4f ? 0.0f : turn;
}

Color Faded(Color color, float alpha) {
    color.A *= alpha;
    return color;
}

}  // namespace

std::vector<UiDrawItem> CollectCanvasDrawList(Scene& scene, const Screen& screen) {
    std::vector<UiDrawItem> items;
    WalkCanvases(scene, screen, [&](const UiNode& node) {
        for (const Image* image : node.Object->GetComponents<Image>()) {
            UiDrawItem item;
            item.Kind = UiDrawKind::Rect;
            item.Tint = Faded(image->color, node.Alpha);
            item.Sprite = image->sprite;
            Place(node.DrawSpace, item);
            if (item.Tint.A > 0.0f && item.Rect.Width > 0.0f && item.Rect.Height > 0.0f) items.push_back(std::move(item));
        }
        for (const Label* label : node.Object->GetComponents<Label>()) {
            UiDrawItem item;
            item.Kind = UiDrawKind::Text;
            item.Tint = Faded(label->color, node.Alpha);
            item.Text = label->text;
            item.Alignment = label->alignment;
            // Text follows the length of the y axis, so 40 units at 1.5 pixels per unit give 60.
            item.FontSize = label->fontSize * glm::length(Vec2(node.DrawSpace.LocalToScreen[1]));
            Place(node.DrawSpace, item);
            if (item.Tint.A > 0.0f && !item.Text.empty() && item.FontSize > 0.0f) items.push_back(std::move(item));
        }
    });
    return items;
}

}  // namespace platform
