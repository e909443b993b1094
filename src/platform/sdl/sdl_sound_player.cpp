#include "platform/sdl/sdl_sound_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/core/log.h"

namespace platform {
namespace {

constexpr int cFrequency = 44100;
constexpr int cChunkSamples = 512;  // about 12 ms: a tap is heard with the tap
constexpr int cChannels = 16;       // a clearing and a win overlap a few sounds

// While it lives, stderr goes nowhere: ALSA writes a dozen lines of its own when a machine has no
// sound card, and the caller says in one line what became of the sound.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved = -1;
};

}  // namespace

struct SdlSoundPlayer::Sounds {
    std::map<std::string, Mix_Chunk*, std::less<>> Chunks;
    ~Sounds() {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : Chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

SdlSoundPlayer::SdlSoundPlayer(std::unique_ptr<Sounds> sounds) : sounds(std::move(sounds)) {}
SdlSoundPlayer::~SdlSoundPlayer() = default;

std::unique_ptr<SdlSoundPlayer> SdlSoundPlayer::Open(const std::string& soundsFolder, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL_InitSubSystem(audio)");
        if (Mix_OpenAudio(cFrequency, MIX_DEFAULT_FORMAT, 2, cChunkSamples) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return fail("Mix_OpenAudio");
        }
    }
    auto sounds = std::make_unique<Sounds>();
    Mix_AllocateChannels(cChannels);
    std::error_code listing;
    for (const auto& entry : std::filesystem::directory_iterator(soundsFolder, listing)) {
        if (entry.path().extension() != ".wav") continue;
        Mix_Chunk* chunk = Mix_LoadWAV(entry.path().string().c_str());
        if (!chunk) {
            EngineLog::Error("Mix_LoadWAV " + entry.path().string() + ": " + Mix_GetError());
            continue;
        }
        sounds->Chunks[entry.path().stem().string()] = chunk;
    }
    if (listing) EngineLog::Error("sounds folder " + soundsFolder + ": " + listing.message());
    return std::unique_ptr<SdlSoundPlayer>(new SdlSoundPlayer(std::move(sounds)));
}

void SdlSoundPlayer::Play(std::string_view name) {
    auto it = sounds->Chunks.find(name);
    if (it == sounds->Chunks.end()) return;
    // All channels busy: the newest ask is the one dropped, which no one notices in a burst.
    (void)Mix_PlayChannel(-1, it->second, 0);
}

size_t SdlSoundPlayer::Count() const { return sounds->Chunks.size(); }

}  // namespace platform
