// GameController: the level's cards — built hidden at the card position, shown one at a time.
#include "gameplay/ball_res_manage.h"
#include "gameplay/game_controller.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tweens.h"

namespace ballorder {
namespace {

// Judging skips a tube whose ball count differs from the card's entry count, and ClearTubeAni
// starts its flight at index 2, the last of three, so a change here has to be matched there.
constexpr int EntriesPerCard = 3;
constexpr float SendAwayTime = 2.0f;  // seconds

}  // namespace

// A count below 1 leaves CurrentLevel empty, and NextCard then finds no card to show.
// GenerateBalls reads the BallTypes filled here, so it has to run afterwards: 4 cards give 12
// entries and thus 12 balls.
void GameController::GenerateLevel(int tubeCount) {
    CurrentLevel.clear();
    if (tubeCount < 1) return;
    const auto colorCount = static_cast<int32_t>(BallResManage::Instance->Colors.size());
    platform::Random& random = Engine().GetRandom();
    for (int n = 0; n < tubeCount; ++n) {
        Card& card = NewCard();
        for (int i = 0; i < EntriesPerCard; ++i) card.BallTypes.push_back(random.Range(0, colorCount));
        card.GetTransform().SetPosition(CardPosition->GetTransform().GetPosition());
        // All cards share one position, so each stays inactive until NextCard reaches it.
        card.Object().SetActive(false);
        CurrentLevel.push_back(&card);
    }
}

Card& GameController::NewCard() {
    platform::SceneObject& clone = Object().GetScene().Instantiate(CardPrefab);
    Card* card = clone.GetComponent<Card>();
    if (!card) throw platform::SceneError("card template '" + CardPrefab.Name() + "' has no Card");
    return *card;
}

void GameController::NextCard() {
    if (Card* shown = CurrntCard.Get()) {
        platform::SceneObject& object = shown->Object();
        // The target is relative to where the card stands now; the card is moved aside, not
        // destroyed.
        const platform::Vec3 target =
            object.GetTransform().GetPosition() + platform::VecLeft * 4.0f + platform::VecUp * 4.0f;
        platform::MoveTo(object, target, SendAwayTime);
        platform::RotateTo(object, platform::VecForward * 90.0f, SendAwayTime);
        shown->DrawInFront(false);
    }
    const auto cardCount = static_cast<int32_t>(CurrentLevel.size());
    // Held at the count: the debug key may ask for cards past the win any number of times.
    if (CardIndex < cardCount) ++CardIndex;
    // With three cards, a call at index 2 steps to 3, which equals the count, so the level is won.
    if (CardIndex < cardCount) {
        CurrntCard = CurrentLevel[static_cast<size_t>(CardIndex)];
        if (CurrntCard) {
            CurrntCard->DrawInFront(true);
            CurrntCard->Object().SetActive(true);
        }
    } else {
        OnWin();
    }
}

}  // namespace ballorder
