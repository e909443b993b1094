// Vibration without a plug-in bridge: the platform's vibrator when there is one (the browser),
// else one information line and no call (the desktop without a JVM).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/game_util.h"
#include "platform/core/log.h"
#include "platform/services/vibrator.h"

namespace ballorder {
namespace {

TEST(GameUtil, WithoutABridgeVibrateLogsOneLineAndDoesNothing) {
    std::vector<std::pair<platform::LogLevel, std::string>> lines;
    platform::EngineLog::SetSink([&](platform::LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    GameUtil util{platform::PluginBridge()};
    EXPECT_NO_THROW(util.Vibrate(50));
    platform::EngineLog::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, platform::LogLevel::Info);
}

std::vector<int32_t> vibrated;
bool Record(int32_t milliseconds) {
    vibrated.push_back(milliseconds);
    return true;
}
bool Refuse(int32_t) { return false; }

TEST(GameUtil, WithoutABridgeThePlatformsVibratorGetsTheCallAsItStands) {
    std::vector<std::pair<platform::LogLevel, std::string>> lines;
    platform::EngineLog::SetSink([&](platform::LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    vibrated.clear();
    GameUtil util{platform::PluginBridge()};
    platform::SetVibrator(Record);
    util.Vibrate(50);
    util.Vibrate(-3);
    platform::SetVibrator(Refuse);
    util.Vibrate(20);  // refused: logged as having no vibration
    platform::SetVibrator(nullptr);
    platform::EngineLog::SetSink({});
    EXPECT_EQ(vibrated, (std::vector<int32_t>{50, -3}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, platform::LogLevel::Info);
}

}  // namespace
}  // namespace ballorder
