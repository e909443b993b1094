// The sound asked for at each thing the game does, as a recording player hears it, and the mute
// switch: key M or the HUD toggle, kept in the preference store from one run to the next.
#include "kit/game_data_manager.h"
#include "presentation/presentation_scene.h"
#include "presentation/sound_cues.h"

namespace presentationtest {
namespace {

using Names = std::vector<std::string>;

// Names asked for since the last call.
class Heard {
public:
    explicit Heard(platform::RecordingSoundPlayer& player) : player(player) {}
    Names Since() {
        Names names = player.Names();
        Names fresh(names.begin() + static_cast<long>(seen), names.end());
        seen = names.size();
        return fresh;
    }

private:
    platform::RecordingSoundPlayer& player;
    size_t seen = 0;
};

TEST(SoundCues, EachActionOfALevelAsksForItsSoundInTurn) {
    GameScene game({.StoredLevel = 2, .Seed = 7});
    platform::RecordingSoundPlayer& player = RecordSounds(game);
    game.Settle();
    Heard heard(player);
    heard.Since();
    ballorder::GameController& c = game.Controller();

    // A wrong order, and a tap on a free ball while the tube is full.
    const std::vector<int32_t> wrong = WrongOrder(c.CurrntCard->BallTypes);
    ASSERT_NE(wrong, c.CurrntCard->BallTypes) << "this seed's first card has one colour three times";
    std::vector<ballorder::Ball*> pushed = game.PushColours(wrong);
    ballorder::Ball* spare = game.FreeBall(-1, {pushed.begin(), pushed.end()});
    ASSERT_NE(spare, nullptr);
    game.Tap(*spare);
    EXPECT_EQ(heard.Since(), (Names{"tap", "tap", "tap", "shake"}));
    ASSERT_TRUE(game.RunUntil([&] { return c.Activity.Judgements > 0; }, 3.0));
    game.Frame();  // the cues hear of what a routine did in the next frame
    EXPECT_EQ(heard.Since(), (Names{"land1", "land2", "land3", "wrong"})) << "each ball lands a step higher";
    ASSERT_TRUE(game.RunUntil([&] { return c.CurrentBallsInTube.empty(); }, 2.0));
    game.RunFor(0.1);
    EXPECT_EQ(heard.Since(), (Names{"pop", "pop", "pop"})) << "every automatic pop";

    // Both cards in the right order: the clearing of each, then the win and its confetti.
    game.Settle();
    heard.Since();
    for (int card = 0; card < 2; ++card) {
        const int index = c.CardIndex;
        game.PushColours(c.CurrntCard->BallTypes);
        ASSERT_TRUE(game.RunUntil([&] { return c.CardIndex != index; }, 6.0)) << "card " << card;
        game.Frame();
        Names expected{"tap", "tap", "tap", "land1", "land2", "land3", "right", "clear"};
        if (card == 1) expected.insert(expected.end(), {"win", "confetti"});
        EXPECT_EQ(heard.Since(), expected) << "card " << card;
        game.Settle();
    }

    // The finish dialog's button.
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("/HUD/FinishDialog").IsActiveInHierarchy(); }, 5.0));
    heard.Since();
    PressUi(game, "/HUD/FinishDialog/Panel/NextButton/Top", 30);
    EXPECT_EQ(heard.Since(), (Names{"button"}));
}

TEST(SoundCues, MuteByKeyIsKeptInTheStoreForTheNextRunAndTheToggleTurnsItBack) {
    testsupport::TempFolder data;
    {
        GameScene game({.StoredLevel = 2, .Seed = 7, .DataFolder = data.Str()});
        platform::RecordingSoundPlayer& player = RecordSounds(game);
        game.Settle();
        game.Engine().GetInput().PushKeyDown('m');
        game.Frame();
        game.PushColours({game.Controller().CurrntCard->BallTypes[0]});
        game.RunFor(1.0);
        EXPECT_TRUE(player.Names().empty()) << "muted, yet asked for " << player.Names().front();
        EXPECT_TRUE(ballorder::GameDataManager::Instance().GetBoolValue(ballorder::SoundCues::MutedKey, false));
        EXPECT_EQ(ballorder::GameDataManager::DataKey::Defaults()->count(ballorder::SoundCues::MutedKey), 0u)
            << "the switch must not take a key of the data store's table";
    }
    // The next run on the same store starts muted; the HUD toggle turns the sound back on.
    GameScene game({.StoredLevel = 2, .Seed = 7, .DataFolder = data.Str()});
    platform::RecordingSoundPlayer& player = RecordSounds(game);
    game.Settle();
    auto caption = [&] { return game.Find("/HUD/MuteButton/Label").GetComponent<platform::Label>()->text; };
    EXPECT_EQ(caption(), "SOUND OFF");
    game.PushColours({game.Controller().CurrntCard->BallTypes[0]});
    game.RunFor(1.0);
    EXPECT_TRUE(player.Names().empty());

    PressUi(game, "/HUD/MuteButton");
    EXPECT_EQ(caption(), "SOUND ON");
    EXPECT_FALSE(ballorder::GameDataManager::Instance().GetBoolValue(ballorder::SoundCues::MutedKey, true));
    player.Clear();
    game.PushColours({game.Controller().CurrntCard->BallTypes[1]});
    EXPECT_EQ(player.Names(), (Names{"tap"}));
}

}  // namespace
}  // namespace presentationtest
