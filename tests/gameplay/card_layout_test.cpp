// Where the cards stand on screen: the card reads bottom first like the tube, a card sent away
// ends wholly outside the view on the phone screens the camera fit serves, and the card in play
// draws over the one leaving.
#include <algorithm>

#include "gameplay/game_scene_fixture.h"
#include "platform/render/sprite_renderer.h"

namespace gameplaytest {
namespace {

std::vector<platform::SpriteRenderer*> SpritesOf(platform::Transform& node) {
    std::vector<platform::SpriteRenderer*> sprites = node.Object().GetComponents<platform::SpriteRenderer>();
    for (platform::Transform* child : node.Children()) {
        std::vector<platform::SpriteRenderer*> more = SpritesOf(*child);
        sprites.insert(sprites.end(), more.begin(), more.end());
    }
    return sprites;
}

// Whether any corner of any of the card's sprites lands on the screen, in front of the camera.
bool AnyPartOnScreen(GameScene& game, Card& card) {
    const platform::Screen& screen = game.Engine().GetScreen();
    for (platform::SpriteRenderer* sprite : SpritesOf(card.GetTransform())) {
        for (float sx : {-0.5f, 0.5f}) {
            for (float sy : {-0.5f, 0.5f}) {
                const Vec3 corner = sprite->GetTransform().TransformPoint(Vec3(sprite->size.x * sx, sprite->size.y * sy, 0.0f));
                const Vec3 at = game.Camera().WorldToScreenPoint(corner);
                if (at.z > 0.0f && at.x >= 0.0f && at.x <= float(screen.Width) && at.y >= 0.0f && at.y <= float(screen.Height))
                    return true;
            }
        }
    }
    return false;
}

class CardSentAway : public testing::TestWithParam<ScreenSize> {};

TEST_P(CardSentAway, EndsWhollyOutsideTheViewWhileTheNextCardIsWhollyInIt) {
    GameScene game({.StoredLevel = 2, .Width = GetParam().Width, .Height = GetParam().Height});
    game.Frame();
    GameController& c = game.Controller();
    platform::Ref<Card> first = c.CurrntCard;
    ASSERT_TRUE(AnyPartOnScreen(game, *first));
    game.Engine().GetInput().PushKeyDown('c');
    game.Frame();
    game.RunFor(2.05);
    EXPECT_FALSE(AnyPartOnScreen(game, *first)) << "the card sent away is still in view";
    // The card in play is whole: every corner of its sprites is on the screen.
    const platform::Screen& screen = game.Engine().GetScreen();
    for (platform::SpriteRenderer* sprite : SpritesOf(c.CurrntCard->GetTransform())) {
        for (float sx : {-0.5f, 0.5f}) {
            for (float sy : {-0.5f, 0.5f}) {
                const Vec3 at = game.Camera().WorldToScreenPoint(
                    sprite->GetTransform().TransformPoint(Vec3(sprite->size.x * sx, sprite->size.y * sy, 0.0f)));
                EXPECT_TRUE(at.x >= 0.0f && at.x <= float(screen.Width) && at.y >= 0.0f && at.y <= float(screen.Height))
                    << "a corner of the card in play at " << at.x << ", " << at.y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, CardSentAway, testing::ValuesIn(PhoneScreens));

TEST(CardOrder, TheCardInPlayDrawsOverTheCardBeingSentAway) {
    GameScene game({.StoredLevel = 3});
    game.Frame();
    GameController& c = game.Controller();
    for (int sent = 0; sent < 2; ++sent) {
        platform::Ref<Card> leaving = c.CurrntCard;
        game.Engine().GetInput().PushKeyDown('c');
        game.Frame();
        platform::Ref<Card> coming = c.CurrntCard;
        ASSERT_NE(leaving, coming);
        // Sprites draw by sorting layer, then order, then depth: the card in play wins on the
        // order, whatever the depth of the card moving up towards the camera.
        int32_t lowestComing = std::numeric_limits<int32_t>::max();
        int32_t highestLeaving = std::numeric_limits<int32_t>::min();
        for (platform::SpriteRenderer* s : SpritesOf(coming->GetTransform())) {
            lowestComing = std::min(lowestComing, s->sortingOrder);
            EXPECT_EQ(s->sortingLayer, "Default");
        }
        for (platform::SpriteRenderer* s : SpritesOf(leaving->GetTransform())) {
            highestLeaving = std::max(highestLeaving, s->sortingOrder);
            EXPECT_EQ(s->sortingLayer, "Default");
        }
        EXPECT_GT(lowestComing, highestLeaving) << "card " << sent + 1;
        game.RunFor(0.5);
    }
}

// The tube fills from the bottom; the card lists its colours the same way, entry 0 lowest.
TEST(CardOrder, EntryZeroIsTheLowestSpriteOnScreenAndEachShowsItsEntrysColour) {
    GameScene game({.StoredLevel = 1});
    game.Frames(2);
    Card& card = *game.Controller().CurrntCard;
    ASSERT_EQ(card.BallRenderers.size(), 3u);
    const auto& palette = ballorder::BallResManage::Instance->Colors;
    float below = -1.0f;
    for (size_t i = 0; i < 3; ++i) {
        const Vec3 at = game.Camera().WorldToScreenPoint(card.BallRenderers[i]->GetTransform().GetPosition());
        EXPECT_GT(at.y, below + 20.0f) << "entry " << i << " is not above entry " << i - 1 << " (screen y grows upwards)";
        below = at.y;
        EXPECT_EQ(card.BallRenderers[i]->GetColor(), palette.at(static_cast<size_t>(card.BallTypes[i])));
    }
}

}  // namespace
}  // namespace gameplaytest
