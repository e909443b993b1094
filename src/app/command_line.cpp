/*
 * Turns the program's arguments into a CommandLine, or throws a CommandLineError whose message
 * names the trouble. ParseCommandLine walks the list once, and flags that take a value consume the
 * following argument through a small lambda; numbers go through ParseNumber, which checks the
 * flag's range. Rules that concern two flags together wait until the walk is over or remember what
 * was seen.
 */
#include "app/command_line.h"

#include <charconv>
#include <limits>

namespace ballorder {
namespace {

// The whole text must be the number. from_chars stops at the first character that does not fit, so
// "12x" yields 12 with end short of the text's end and is refused. It skips no spaces and takes no
// plus sign, and for an unsigned T no minus sign either, so "-1" as a seed is an error and does
// not wrap round.
template <class T>
T ParseNumber(const std::string& flag, const std::string& text, T min, T max) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Not a number, too large for the type, or outside the flag's range: each is told the range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        throw CommandLineError(flag + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                               ", got \"" + text + "\"");
    return value;
}

}  // namespace

// The numbers in this text are written by hand: the seed, the screen size and the 300 s repeat the
// defaults in CommandLine and Autoplayer::cLevelTimeLimit, and have to change along with them.
const char* Usage() {
    return "usage: ballorder [--headless | --offscreen] [--autoplay] [--levels N] [--frames N] [--seed S]\n"
           "                 [--data-dir DIR] [--assets DIR] [--screenshot FILE] [--trace FILE]\n"
           "                 [--width W --height H] [--effects all|shadows|none] [--help] [--version]\n"
           "\n"
           "  --headless        run without rendering (the default when there is no display)\n"
           "  --offscreen       render real frames without a window\n"
           "  --autoplay        a built-in player solves the cards through the touch path\n"
           "  --levels N        with --autoplay: stop after N levels won (exit 1 if one is not won in 300 s)\n"
           "  --frames N        stop after N frames\n"
           "  --seed S          seed of the random source (default 1)\n"
           "  --data-dir DIR    where the preference store lives (default: the per-user data folder)\n"
           "  --assets DIR      where scenes and fonts are read from\n"
           "  --screenshot FILE write the last frame as a PNG (offscreen or window)\n"
           "  --trace FILE      write the game's events as JSON lines\n"
           "  --width W --height H  screen size in pixels (default 540 x 960)\n"
           "  --effects E       all (shadows and smooth edges, the default), shadows, or none\n";
}

// Expects the arguments without the program's name. A repeated value flag overwrites the earlier
// value. Help and version do not end the walk, so a bad argument after them still throws.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    bool sawMode = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Moves i on to the value, so the loop's own ++i then steps past it. The flag reference
        // was bound before the move and still names the flag in messages. The next argument is
        // taken as it stands, even if it starts with dashes.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw CommandLineError(flag + " needs a value");
            return arguments[++i];
        };
        if (flag == "--headless" || flag == "--offscreen") {
            DisplayMode mode = flag == "--headless" ? DisplayMode::Headless : DisplayMode::Offscreen;
            // Giving the same mode twice is allowed; two different ones are not.
            if (sawMode && line.Mode != mode) throw CommandLineError("--headless and --offscreen exclude each other");
            line.Mode = mode;
            sawMode = true;
        } else if (flag == "--autoplay") {
            line.Autoplay = true;
        } else if (flag == "--levels") {
            line.Levels = ParseNumber<int32_t>(flag, value(), 1, std::numeric_limits<int32_t>::max());
        } else if (flag == "--frames") {
            // Zero is a valid limit and differs from an absent flag, which leaves the optional
            // empty.
            line.Frames = ParseNumber<int64_t>(flag, value(), 0, std::numeric_limits<int64_t>::max());
        } else if (flag == "--seed") {
            line.Seed = ParseNumber<uint64_t>(flag, value(), 0, std::numeric_limits<uint64_t>::max());
        } else if (flag == "--data-dir") {
            line.DataDir = value();
        } else if (flag == "--assets") {
            line.Assets = value();
        } else if (flag == "--screenshot") {
            line.Screenshot = value();
        } else if (flag == "--trace") {
            line.Trace = value();
        } else if (flag == "--width") {
            line.Width = ParseNumber<int>(flag, value(), 64, 8192);
        } else if (flag == "--height") {
            line.Height = ParseNumber<int>(flag, value(), 64, 8192);
        } else if (flag == "--effects") {
            const std::string& name = value();
            if (name == "all") line.Looks = Effects::All;
            else if (name == "shadows") line.Looks = Effects::Shadows;
            else if (name == "none") line.Looks = Effects::None;
            else throw CommandLineError("--effects must be all, shadows or none");
        } else if (flag == "--help" || flag == "-h") {
            line.Help = true;
        } else if (flag == "--version") {
            line.Version = true;
        } else {
            throw CommandLineError("unknown argument \"" + flag + "\"");
        }
        // By now i stands on the value, not the flag, so this looks at the text just stored.
        if ((flag == "--data-dir" || flag == "--assets" || flag == "--screenshot" || flag == "--trace") &&
            arguments[i].empty())
            throw CommandLineError(flag + " needs a non-empty value");
    }
    // Tested after the loop so that the two flags may come in either order.
    if (line.Levels && !line.Autoplay) throw CommandLineError("--levels needs --autoplay");
    return line;
}

}  // namespace ballorder
