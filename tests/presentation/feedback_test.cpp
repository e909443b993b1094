// What the player sees around each action: the symbols, the tube's bounce, shake and glow, the
// flashed card slots, the popped ball's squash, the card sliding in, the card count, the first
// level's hint, the finish dialog's entrance and the fade into a level. And that none of it moves
// anything the game reads.
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/display_scale.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_raycast.h"
#include "presentation/card_looks.h"
#include "presentation/colour_symbols.h"
#include "presentation/plain_scene.h"
#include "presentation/presentation_scene.h"

namespace presentationtest {
namespace {

using platform::Vec3;

// Looks at direct children only and returns the first match. Throwing, rather than returning null,
// lets callers use the result unchecked, and the message names the parent that lacks the child.
platform::SceneObject& Child(platform::SceneObject& parent, const std::string& name) {
    for (platform::Transform* child : parent.GetTransform().Children())
        if (child->Object().GetName() == name) return child->Object();
    throw std::runtime_error(parent.GetName() + " has no child " + name);
}

std::string ProgressText(GameScene& game) { return game.Find("/HUD/Progress").GetComponent<platform::Label>()->text; }

TEST(Symbols, EveryBallAndCardSlotCarriesTheSymbolOfItsColourAndNoTwoColoursShareOne) {
    // Starting b at a + 1 checks each pair once and never a colour against itself: 15 pairs for
    // the colours 0 to 5.
    for (int32_t a = 0; a < 6; ++a)
        for (int32_t b = a + 1; b < 6; ++b) EXPECT_NE(ballorder::SymbolFor(a), ballorder::SymbolFor(b)) << a << " " << b;
    GameScene game({.StoredLevel = 4});
    game.Frames(3);
    ballorder::GameController& c = game.Controller();
    for (const auto& ball : c.FieldBalls) {
        const auto* symbol = Child(ball->Object(), "Symbol").GetComponent<platform::SpriteRenderer>();
        EXPECT_EQ(symbol->shape, ballorder::SymbolFor(ball->BallType)) << "ball " << ball->Id;
    }
    const ballorder::Card& card = *c.CurrntCard;
    const auto* looks = card.Object().GetComponent<ballorder::CardLooks>();
    // An ASSERT, because the loop below indexes slots 0 to 2 and must not run on a shorter list.
    ASSERT_EQ(looks->Symbols.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(looks->Symbols[i]->shape, ballorder::SymbolFor(card.BallTypes[i])) << "slot " << i;
}

// Treats each ball as a sphere and casts sight lines from the camera to points on its symbol. A
// point passes if its line misses the ball or reaches the point before the ball's surface. Each
// symbol is tested against its own ball, not against neighbours that may cover it.
TEST(Symbols, EachBallsSymbolIsWhollyInFrontOfItsBallSeenFromTheCamera) {
    GameScene game({.StoredLevel = 12});
    game.Frames(120);
    const platform::Camera* camera = platform::Camera::Main(game.Engine().GetScene());
    ASSERT_NE(camera, nullptr);
    const Vec3 eye = camera->GetTransform().GetPosition();
    int looked = 0;
    for (const auto& ball : game.Controller().FieldBalls) {
        const Vec3 centre = ball->GetTransform().GetPosition();
        // Fixed here, not read from the ball, so a change of the ball's size must be repeated here
        // or the sphere tested is the wrong one.
        const float radius = 0.5f;
        const auto* symbol = Child(ball->Object(), "Symbol").GetComponent<platform::SpriteRenderer>();
        const platform::Mat4 toWorld = symbol->GetTransform().LocalToWorldMatrix();
        const platform::Vec2 half = symbol->size * 0.5f;
        // A grid over the symbol: a tilted one dips into the curve between its middle and corners.
        for (int i = 0; i <= 8; ++i) {
          for (int j = 0; j <= 8; ++j) {
            // i and j from 0 to 8 become -1 to 1 in steps of a quarter (0 gives -1, 4 gives 0, 8
            // gives 1), so the 81 points include the symbol's centre, edges and corners.
            const platform::Vec2 at = half * platform::Vec2(i / 4.0f - 1.0f, j / 4.0f - 1.0f);
            const Vec3 point = Vec3(toWorld * platform::Vec4(at, 0.0f, 1.0f));
            const float reach = glm::length(point - eye);
            // Dividing by reach makes the ray a unit vector, so the distances worked out below are
            // in the same units as reach and can be compared with it.
            const Vec3 ray = (point - eye) / reach;
            // Where the sight line first meets the ball, if it does.
            const Vec3 fromCentre = eye - centre;
            // The ray meets the sphere at distances -along ± sqrt(inside). With the eye 10 units
            // from the centre and looking straight at it, along is -10 and inside is 100 - (100 -
            // 0.25) = 0.25, so the near surface is at 10 - 0.5 = 9.5 and the symbol's point must
            // be nearer than that.
            const float along = glm::dot(fromCentre, ray);
            const float inside = along * along - (glm::dot(fromCentre, fromCentre) - radius * radius);
            // A negative value means that the line misses the sphere, so the ball cannot hide this
            // point. It must also be skipped because the square root below would be NaN.
            if (inside < 0.0f) continue;
            EXPECT_LT(reach, -along - std::sqrt(inside)) << "ball " << ball->Id << " hides its symbol at " << at.x << ", " << at.y;
          }
        }
        ++looked;
    }
    // Without this the test would pass on an empty field, where the loop checks nothing.
    EXPECT_GT(looked, 20);
}

TEST(Progress, CountsTheCardInPlayAndHidesWhileTheDialogIsOpen) {
    GameScene game({.StoredLevel = 3});
    game.Settle();
    ballorder::GameController& c = game.Controller();
    EXPECT_EQ(ProgressText(game), "1 / 3");
    for (const char* expected : {"2 / 3", "3 / 3"}) {
        // A copy, since c refers to the live controller and its CardIndex changes while the
        // condition below waits for it to differ.
        const int index = c.CardIndex;
        game.PushColours(c.CurrntCard->BallTypes);
        ASSERT_TRUE(game.RunUntil([&] { return c.CardIndex != index; }, 6.0));
        // One more frame after the index changes, so the label has had an update in which to show
        // the new count.
        game.Frame();
        EXPECT_EQ(ProgressText(game), expected);
        game.Settle();
    }
    // The loop has left the third and last card in play, so this right order opens the dialog
    // instead of bringing another card.
    game.PushColours(c.CurrntCard->BallTypes);
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("/HUD/FinishDialog").IsActiveInHierarchy(); }, 8.0));
    game.Frame();
    EXPECT_EQ(ProgressText(game), "");
}

TEST(FirstLevelHint, RingsTheNextSlotAndABallOfItsColourUntilTheFirstRightOrder) {
    GameScene game({.StoredLevel = 1});
    game.Settle();
    ballorder::GameController& c = game.Controller();
    platform::SceneObject& slot = game.Find("/HintSlot");
    platform::SceneObject& marker = game.Find("/HintBall");
    ASSERT_TRUE(game.Find("/HUD/HintNote").IsActiveSelf());
    // A tolerance instead of equality lets a ring stand a little off the thing it marks. The
    // distance is in three dimensions, so an offset in depth counts too.
    auto near = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 0.7f; };
    // next is both the slot expected to be ringed and the number of balls already pushed, because
    // each pass ends by pushing the right colour for its slot.
    for (size_t next = 0; next < 3; ++next) {
        ASSERT_TRUE(slot.IsActiveSelf() && marker.IsActiveSelf()) << "slot " << next;
        EXPECT_TRUE(near(slot.GetTransform().GetPosition(), c.CurrntCard->BallRenderers[next]->GetTransform().GetPosition())) << next;
        const ballorder::Ball* marked = nullptr;
        for (const auto& ball : c.FieldBalls)
            if (near(marker.GetTransform().GetPosition(), ball->GetTransform().GetPosition())) marked = ball.Get();
        ASSERT_NE(marked, nullptr) << "the ball ring is on no ball";
        EXPECT_EQ(marked->BallType, c.CurrntCard->BallTypes[next]);
        // Matching the colour is not enough: a ball already in the tube can have the same colour
        // as the next slot, and ringing it would point the player at a ball that is already used.
        EXPECT_FALSE(game.InTube(*marked));
        game.PushColours({c.CurrntCard->BallTypes[next]});
        game.Frame();
    }
    EXPECT_FALSE(slot.IsActiveSelf()) << "a full tube waits for its judgement";
    ASSERT_TRUE(game.RunUntil([&] { return c.Activity.LastResult == ballorder::JudgementResult::Right; }, 3.0));
    game.Frames(2);
    EXPECT_FALSE(game.Find("/HUD/HintNote").IsActiveSelf());
    EXPECT_FALSE(marker.IsActiveSelf());

    // The second level must show neither the note nor the slot ring from the start, without any
    // order having been made.
    GameScene second({.StoredLevel = 2});
    second.Settle();
    EXPECT_FALSE(second.Find("/HUD/HintNote").IsActiveSelf());
    EXPECT_FALSE(second.Find("/HintSlot").IsActiveSelf());
}

TEST(TubeFeedback, LandingBouncesTheGlassAWrongOrderShakesItAndFlashesTheUnmatchedSlots) {
    GameScene game({.StoredLevel = 2, .Seed = 7});
    game.Settle();
    ballorder::GameController& c = game.Controller();
    platform::SceneObject& glass = game.Find("/Tube/Glass");
    platform::SceneObject& tube = game.Find("/Tube");
    // The rest pose, taken after settling. Later checks compare with it exactly, so taking it
    // during a movement would make them meaningless.
    const Vec3 glassAt = glass.GetTransform().GetLocalPosition();
    const Vec3 glassSize = glass.GetTransform().GetLocalScale();
    const Vec3 tubeAt = tube.GetTransform().GetPosition();

    const std::vector<int32_t> card = c.CurrntCard->BallTypes;
    const std::vector<int32_t> wrong = WrongOrder(card);
    // Guards the rest of the test: if the two orders were equal there would be no shake and no
    // flashes to look for.
    ASSERT_NE(wrong, card);
    game.PushColours(wrong);
    bool bounced = false;
    // The condition also does the sampling. A bounce is over by the time the wait ends, so any
    // change of scale seen on the way is remembered in bounced.
    ASSERT_TRUE(game.RunUntil([&] {
        bounced = bounced || glass.GetTransform().GetLocalScale() != glassSize;
        return c.Activity.Judgements > 0;
    }, 3.0));
    EXPECT_TRUE(bounced) << "no landing bounced the glass";
    // Kept to the end of the test, which relies on a wrong order leaving the same card in play.
    const auto* looks = c.CurrntCard->Object().GetComponent<ballorder::CardLooks>();
    bool shaken = false;
    // Peak alpha of each slot's flash over the frames below, since a flash rises and fades and its
    // value in any single frame proves little.
    std::vector<float> brightest(3, 0.0f);
    for (int frame = 0; frame < 30; ++frame) {
        game.Frame();
        shaken = shaken || glass.GetTransform().GetLocalPosition() != glassAt;
        for (size_t i = 0; i < 3; ++i) brightest[i] = std::max(brightest[i], looks->Flashes[i]->color.A);
        EXPECT_EQ(tube.GetTransform().GetPosition(), tubeAt) << "the tube itself moved";
    }
    EXPECT_TRUE(shaken);
    for (size_t i = 0; i < 3; ++i) {
        // Judged slot by slot. With a card of 1, 2, 3 and a tube of 1, 3, 2, slot 0 must stay at
        // exactly zero while slots 1 and 2 must each pass 0.5.
        if (wrong[i] == card[i]) EXPECT_EQ(brightest[i], 0.0f) << "slot " << i << " matched";
        else EXPECT_GT(brightest[i], 0.5f) << "slot " << i << " did not match";
    }
    game.RunFor(1.5);
    // Exact equality: the effects must end on the rest pose itself, since a small remainder would
    // add up over repeated orders.
    EXPECT_EQ(glass.GetTransform().GetLocalPosition(), glassAt);
    EXPECT_EQ(glass.GetTransform().GetLocalScale(), glassSize);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(looks->Flashes[i]->color.A, 0.0f);
}

TEST(TubeFeedback, APoppedBallSquashesItsBodyOnlyAndARightOrderGlows) {
    GameScene game({.StoredLevel = 2, .Seed = 7});
    game.Settle();
    ballorder::GameController& c = game.Controller();
    std::vector<ballorder::Ball*> pushed = game.PushColours({c.CurrntCard->BallTypes[0]});
    // Gives the pushed ball time to arrive in the tube, so that the tap below pops it.
    game.RunFor(1.0);
    ballorder::Ball& ball = *pushed[0];
    platform::SceneObject& body = Child(ball.Object(), "Body");
    game.TapTube();
    bool squashed = false;
    for (int frame = 0; frame < 20; ++frame) {
        game.Frame();
        squashed = squashed || body.GetTransform().GetLocalScale() != Vec3(1.0f);
        // Checked in each frame, as a change lasting one frame could already alter the physics.
        // The squash belongs to the Body child alone.
        EXPECT_EQ(ball.GetTransform().GetLocalScale(), Vec3(1.0f)) << "the ball's own transform (and collider) changed size";
    }
    EXPECT_TRUE(squashed);
    game.RunFor(1.0);
    EXPECT_EQ(body.GetTransform().GetLocalScale(), Vec3(1.0f));

    game.Settle();
    auto* glow = game.Find("/Tube/Glow").GetComponent<platform::SpriteRenderer>();
    EXPECT_EQ(glow->color.A, 0.0f);
    game.PushColours(c.CurrntCard->BallTypes);
    float brightest = 0.0f;
    // The result is not checked, because the card index is here just to end the sampling. The glow
    // must have passed 0.3 by the time the next card comes into play.
    game.RunUntil([&] {
        brightest = std::max(brightest, glow->color.A);
        return c.CardIndex == 1;
    }, 5.0);
    EXPECT_GT(brightest, 0.3f);
}

TEST(CardLooks, TheShownCardsFaceSlidesInWhileTheCardStaysAtTheCardPosition) {
    GameScene game({.StoredLevel = 2});
    game.Frame();
    ballorder::GameController& c = game.Controller();
    platform::SceneObject& face = Child(c.CurrntCard->Object(), "Face");
    // After a single frame the face must still be away from its place, which shows that it slides
    // rather than appearing there.
    EXPECT_NE(face.GetTransform().GetLocalPosition(), Vec3(0.0f));
    game.RunFor(1.0);
    EXPECT_EQ(face.GetTransform().GetLocalPosition(), Vec3(0.0f));
    // The game's own card position is separate from the slide: the offset is on the Face child,
    // not on the card's transform.
    EXPECT_EQ(c.CurrntCard->GetTransform().GetPosition(), c.CardPosition->GetTransform().GetPosition());
}

TEST(DialogEntrance, ThePanelPopsInPastItsSizeAndNextPulsesWhileThePressAreaStaysPut) {
    GameScene game({.StoredLevel = 0});  // no cards: won at once
    platform::SceneObject& dialog = game.Find("/HUD/FinishDialog");
    ASSERT_TRUE(game.RunUntil([&] { return dialog.IsActiveInHierarchy(); }, 4.0));
    auto* panel = game.Find("/HUD/FinishDialog/Panel").GetComponent<platform::DisplayScale>();
    auto* pulse = game.Find("/HUD/FinishDialog/Panel/NextButton").GetComponent<platform::DisplayScale>();
    platform::SceneObject& top = game.Find("/HUD/FinishDialog/Panel/NextButton/Top");
    // RunUntil stops when the dialog has just become active, so this reads the start of the
    // entrance.
    EXPECT_LT(panel->scale.x, 0.5f) << "shown at once, not popping in";
    // Even now a press at the button's place finds the button (its fixed press area, the root).
    const platform::UiRect r = top.GetComponent<platform::RectTransform>()->ScreenRect();
    platform::SceneObject* hit = platform::RaycastUi(game.Engine().GetScene(), game.Engine().GetScreen(), {r.X + r.Width / 2, r.Y + r.Height / 2});
    // The point comes from the child Top, but the hit must be the button root. That holds while
    // the panel is drawn at less than half its size, so the display scale must not affect where
    // presses land.
    EXPECT_EQ(hit, &game.Find("/HUD/FinishDialog/Panel/NextButton"));
    float largest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        game.Frame();
        largest = std::max(largest, panel->scale.x);
    }
    EXPECT_GT(largest, 1.02f) << "ease-out-back goes past its size";
    // The overshoot must be over within the 30 frames and leave the scale at exactly 1.
    EXPECT_EQ(panel->scale, platform::Vec2(1.0f));
    float pulseLargest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        game.Frame();
        pulseLargest = std::max(pulseLargest, pulse->scale.x);
    }
    EXPECT_GT(pulseLargest, 1.03f);
}

TEST(LevelFade, TheFirstFramesAreCoveredAndTheCoverFadesAway) {
    GameScene game({.StoredLevel = 1});
    auto* cover = game.Find("/FadeCanvas/Cover").GetComponent<platform::Image>();
    // The cover must be opaque as soon as the scene is built, or the level could be seen uncovered
    // before the fade starts.
    EXPECT_EQ(cover->color.A, 1.0f) << "before the first frame";
    // The cover must not take part in raycasts, or it would catch presses meant for what lies
    // beneath it.
    EXPECT_FALSE(cover->raycastTarget);
    game.Frame();
    EXPECT_GT(cover->color.A, 0.9f);
    game.RunFor(1.0);
    EXPECT_EQ(cover->color.A, 0.0f);
}

// Everything the game reads — every ball's position, the tube, the card, the counts — frame by
// frame through pushes, a shake, a wrong order with its pops, hand pops and right orders, with
// the presentation and without it.
TEST(Presentation, MovesNothingTheGameReads) {
    testsupport::TempAssets plain;
    // If nothing were taken out, both runs would play the same scene and the comparison would
    // prove nothing.
    ASSERT_GT(WritePlainGameScene(gameplaytest::SourceAssets(), plain), 5);
    // One game at a time: the data store and the event bus are the process's.
    auto play = [](const SceneOptions& options) {
        GameScene game(options);
        std::vector<std::string> frames;
        // Turns the state into one line of text. std::to_string writes six decimals, so a
        // difference well below a millionth can go unseen, while anything larger makes the lines
        // differ.
        auto record = [&] {
            ballorder::GameController& c = game.Controller();
            std::string line = std::to_string(c.Activity.Pushes) + " " + std::to_string(c.Activity.Pops) + " " +
                               std::to_string(c.Activity.Shakes) + " " + std::to_string(c.CardIndex);
            for (const auto& ball : c.FieldBalls) {
                // An entry can be empty, so it is tested before use.
                if (!ball) continue;
                const Vec3 p = ball->GetTransform().GetPosition();
                line += " " + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
            }
            const Vec3 t = c.TubeRef->GetTransform().GetPosition();
            line += " tube " + std::to_string(t.x) + "," + std::to_string(t.z);
            frames.push_back(line);
        };
        auto run = [&](double seconds) {
            const double end = game.Now() + seconds;
            // The small margin keeps rounding in the summed time from adding a frame when Now()
            // falls just short of end.
            while (game.Now() < end - 1e-6) {
                game.Frame();
                record();
            }
        };
        // Taps what can be reached; both games reach the same, or they already differ.
        auto push = [&](const std::vector<int32_t>& colours) {
            // Balls tapped in this call, handed to FreeBall so that an order with a repeated
            // colour picks a different ball each time.
            std::vector<const ballorder::Ball*> used;
            for (int32_t colour : colours) {
                if (ballorder::Ball* ball = game.FreeBall(colour, used)) {
                    game.Tap(*ball);
                    // Recorded straight after the tap, before a frame runs, so a change made by
                    // the tap itself is compared as well.
                    record();
                    used.push_back(ball);
                }
            }
            if (ballorder::Ball* spare = game.FreeBall(-1, used)) game.Tap(*spare);  // on a full tube: a shake
        };
        run(4.0);
        ballorder::GameController& c = game.Controller();
        push(WrongOrder(c.CurrntCard->BallTypes));
        run(5.0);
        // Two of the card's three colours, so the spare ball that push taps at the end comes third
        // here, not fourth as after a full order.
        push({c.CurrntCard->BallTypes[0], c.CurrntCard->BallTypes[1]});
        run(1.0);
        game.TapTube();
        run(4.0);
        for (int card = 0; card < 2; ++card) {
            // Reads the card afresh in each pass, since the right order of the first pass brings
            // in a new one.
            push(c.CurrntCard->BallTypes);
            run(5.0);
        }
        run(3.0);
        // Added last, so that back() finds this summary of the whole run below.
        frames.push_back("shakes " + std::to_string(c.Activity.Shakes) + " pops " + std::to_string(c.Activity.Pops) + " card " +
                         std::to_string(c.CardIndex));
        return frames;
    };
    const std::vector<std::string> a = play({.StoredLevel = 2, .Seed = 9});
    const std::vector<std::string> b = play({.StoredLevel = 2, .Seed = 9, .Assets = plain.Path()});
    // Compares the shared length before the sizes, so a divergence is reported at its first
    // differing record and not merely as a different count. The index counts records, including
    // those made by taps, so it can run ahead of the real frame number.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) ASSERT_EQ(a[i], b[i]) << "frame " << i;
    ASSERT_EQ(a.size(), b.size());
    // Two games that both did nothing would also match. These totals show that the script really
    // caused shakes, pops and finished cards; checking one run is enough, as the other has just
    // been found equal.
    EXPECT_EQ(a.back(), "shakes 3 pops 4 card 2") << "the script no longer makes the game do what it was written for";
}

}  // namespace
}  // namespace presentationtest
