/*
 * Dresses a card whenever it is enabled: symbols are matched to the dealt colours, flash rings are
 * cleared and the face is sent sliding into place. FlashSlots runs separately, on request, and
 * animates just the alpha of the chosen rings. Symbols and Flashes are both indexed by slot, in
 * step with the card's BallTypes.
 */
#include "presentation/card_looks.h"

#include <cmath>

#include "gameplay/ball_res_manage.h"
#include "gameplay/card.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/effect_tweens.h"
#include "presentation/colour_symbols.h"

namespace ballorder {
namespace {

const platform::Vec3 cSlideFrom{3.0f, -1.0f, 0.0f};  // local: from the right and below
constexpr float cSlideTime = 0.55f;                  // game seconds
constexpr float cFlashTime = 1.2f;
constexpr float cFlashes = 3.0f;
constexpr int cFlashSlot = 1;

}  // namespace

void CardLooks::OnEnable() {
    const Card* card = Object().GetComponent<Card>();
    const BallResManage* palette = BallResManage::Instance.Get();
    for (size_t i = 0; i < Symbols.size(); ++i) {
        platform::SpriteRenderer* symbol = Symbols[i].Get();
        if (!symbol) continue;
        // A card is brought to life once before the game has dealt its colours.
        const bool dealt = card && i < card->BallTypes.size();
        // Set both ways, so a symbol hidden while undealt comes back at a later enable.
        symbol->enabled = dealt;
        if (!dealt) continue;
        const int32_t colour = card->BallTypes[i];
        symbol->shape = SymbolFor(colour);
        // SymbolFor wraps an index of any size, but the palette does not, so a colour outside it
        // keeps the symbol's present ink.
        if (palette && colour >= 0 && static_cast<size_t>(colour) < palette->Colors.size())
            symbol->SetColor(SymbolInk(palette->Colors[static_cast<size_t>(colour)]));
    }
    for (const auto& flash : Flashes) {
        if (platform::SpriteRenderer* ring = flash.Get()) ring->color.A = 0.0f;
    }
    platform::Tweens* tweens = platform::EffectTweensOf(Engine());
    platform::SceneObject* face = Face.Get();
    if (!tweens || !face) return;
    // Placed at the start before the tween begins, so the face is not left at its resting place
    // first. Without tweens the method has already returned and the face stays put.
    face->GetTransform().SetLocalPosition(cSlideFrom);
    tweens->MoveLocalTo(*face, {.position = platform::Vec3(0.0f), .time = cSlideTime, .easetype = platform::Ease::OutBack});
}

void CardLooks::FlashSlots(const std::vector<size_t>& slots) {
    platform::Tweens* tweens = platform::EffectTweensOf(Engine());
    if (!tweens) return;
    for (size_t slot : slots) {
        if (slot >= Flashes.size() || !Flashes[slot]) continue;
        platform::Ref<platform::SpriteRenderer> ring = Flashes[slot];
        tweens->Value(ring->Object(), cFlashSlot, {.from = 0.0f, .to = 1.0f, .time = cFlashTime, .easetype = platform::Ease::Linear},
                      [ring](float t) {
                          // Three humps over the run, peaking at t = 1/6, 1/2 and 5/6, which is
                          // 0.2, 0.6 and 1.0 s. The end is forced to 0 because the float sine
                          // there is not exactly zero.
                          if (platform::SpriteRenderer* r = ring.Get()) r->color.A = t >= 1.0f ? 0.0f : std::fabs(std::sin(cFlashes * 3.14159265f * t));
                      });
    }
}

}  // namespace ballorder
