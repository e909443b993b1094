// CardLooks: on the card template, the looks of a card: the symbol of each slot's colour over its
// sprite, the card's face sliding in when the card is shown, and a flash of slots that a wrong
// order did not match. The face is a child of the card, so the card itself stays exactly where
// the game puts and sends it.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"

namespace ballorder {

class CardLooks : public platform::Component {
public:
    // Template fields: the face (everything drawn), and per slot (0 bottom) its symbol and the
    // ring that flashes.
    platform::Ref<platform::SceneObject> Face;
    std::vector<platform::Ref<platform::SpriteRenderer>> Symbols;
    std::vector<platform::Ref<platform::SpriteRenderer>> Flashes;

    void OnEnable() override;
    // Flashes the rings of the given slots for a moment.
    void FlashSlots(const std::vector<size_t>& slots);
};

}  // namespace ballorder
