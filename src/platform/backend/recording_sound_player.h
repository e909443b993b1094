// RecordingSoundPlayer: keeps every sound asked for, in order, with the game time of the ask,
// for tests to read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/sound_player.h"
#include "platform/time/time.h"

namespace platform {

class RecordingSoundPlayer final : public SoundPlayer {
public:
    struct Played {
        std::string Name;
        double GameTime = 0.0;
    };

    explicit RecordingSoundPlayer(const Time* clock = nullptr) : clock(clock) {}

    void Play(std::string_view name) override { played.push_back({std::string(name), clock ? clock->GameTime() : 0.0}); }
    const std::vector<Played>& Sounds() const { return played; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Played& p : played) names.push_back(p.Name);
        return names;
    }
    void Clear() { played.clear(); }

private:
    const Time* clock;
    std::vector<Played> played;
};

}  // namespace platform
