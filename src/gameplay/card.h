// Card: one card of a level, on the card template: three colour indices (BallTypes) the tube must
// show bottom first, drawn as three coloured sprites. It colours its sprites once, at its first
// frame, which comes when the controller first shows it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite_renderer.h"

namespace ballorder {

class Card : public platform::Component {
public:
    // Template field: entry i shows BallTypes entry i.
    std::vector<platform::Ref<platform::SpriteRenderer>> BallRenderers;
    // Palette indices, filled with three entries by the controller.
    std::vector<int32_t> BallTypes;

    void OnStart() override;

    // Lifts all of the card's sprites above those of cards not in front (or lowers them back), so
    // the card in play draws over the one being sent away while their tweens overlap.
    void DrawInFront(bool front);
    bool IsDrawnInFront() const { return inFront; }

    // How far a card in front lifts its sprites' orders above the template's.
    static constexpr int32_t FrontOrderLift = 10;

private:
    bool inFront = false;
};

}  // namespace ballorder
