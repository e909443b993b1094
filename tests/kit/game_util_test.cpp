// Vibration without a plug-in bridge (the desktop without a JVM): one information line, no call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/game_util.h"
#include "platform/core/log.h"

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

}  // namespace
}  // namespace ballorder
