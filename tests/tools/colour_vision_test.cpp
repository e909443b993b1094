/*
 * Checks the colour difference formula against published values and the simulation of colour
 * blindness against a grey and a red-green pair, then applies both to the game's palette as read
 * from its scene file. The last test runs the palette tool as a separate process and compares its
 * output with the same minimum worked out here through the library. The paths of scene and tool
 * come from the macros BALLORDER_GAME_SCENE and PALETTE_DISTANCE, which must be defined when this
 * is compiled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "colour_vision.h"
#include "support/process.h"

namespace {

using colour::Vision;

// Pairs from Sharma, Wu and Dalal's CIEDE2000 test data, chosen across the formula's branches
// (hue wrap-around, the blue rotation term, neutral colours, large differences).
TEST(Ciede2000, MatchesThePublishedTestPairs) {
    struct Case {
        colour::Lab A, B;
        double Expected;
    };
    // The pairs with 0.0009 and 0.0011 differ by 0.0002 in one coordinate, yet their results are
    // 4.8045 and 4.7461: between them the hue difference crosses 180 degrees and the mean hue
    // jumps to the other side.
    const Case cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
        {{50.0, -0.001, 2.49}, {50.0, 0.0009, -2.49}, 4.8045},
        {{50.0, -0.001, 2.49}, {50.0, 0.0011, -2.49}, 4.7461},
        {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
    };
    for (const Case& c : cases) {
        // The expected values have four decimals, so the tolerance is one unit of the last one.
        EXPECT_NEAR(colour::Ciede2000(c.A, c.B), c.Expected, 1e-4) << c.A.L << " " << c.A.A << " " << c.A.B;
        EXPECT_NEAR(colour::Ciede2000(c.B, c.A), c.Expected, 1e-4) << "symmetric";
    }
}

TEST(Simulation, GreysStayGreyAndRedMeetsGreenOnlyForRedGreenBlindness) {
    const colour::Rgb grey{0.5, 0.5, 0.5};
    for (Vision v : {Vision::Deuteranopia, Vision::Protanopia, Vision::Tritanopia}) {
        colour::Rgb seen = colour::Simulate(grey, v);
        EXPECT_NEAR(seen.R, 0.5, 0.01) << colour::Name(v);
        EXPECT_NEAR(seen.G, 0.5, 0.01) << colour::Name(v);
        EXPECT_NEAR(seen.B, 0.5, 0.01) << colour::Name(v);
    }
    // The old palette's red and green, of nearly equal lightness.
    const colour::Rgb red = colour::ParseHex("#e53935"), green = colour::ParseHex("#43a047");
    // The limits work from both sides: a simulation that changed nothing would fail the bound of
    // 10, and one that flattened all colours would fail the bound of 40.
    EXPECT_GT(colour::Difference(red, green, Vision::Normal), 60.0);
    EXPECT_LT(colour::Difference(red, green, Vision::Deuteranopia), 10.0);
    EXPECT_GT(colour::Difference(red, green, Vision::Tritanopia), 40.0);
}

// Returns the colours of the first BallResManage component, in file order. An object without
// components counts as having an empty list; a scene without that component gives an empty
// palette, and a component without Colors throws from at().
std::vector<colour::Rgb> GamePalette() {
    std::ifstream in(BALLORDER_GAME_SCENE);
    nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& object : scene.at("objects")) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component.value("type", "") != "BallResManage") continue;
            std::vector<colour::Rgb> palette;
            for (const auto& text : component.at("Colors")) palette.push_back(colour::ParseHex(text.get<std::string>()));
            return palette;
        }
    }
    return {};
}

TEST(GamePalette, EveryPairStaysApartForEveryKindOfColourBlindness) {
    const std::vector<colour::Rgb> palette = GamePalette();
    // With fewer than two colours there is no pair to measure, so a palette that was not found
    // fails here.
    ASSERT_GE(palette.size(), 2u);
    for (Vision v : {Vision::Normal, Vision::Deuteranopia, Vision::Protanopia, Vision::Tritanopia}) {
        colour::ClosestPair pair = colour::Closest(palette, v);
        EXPECT_GE(pair.Difference, 20.0) << colour::Name(v) << ": colours " << pair.First << " and " << pair.Second;
    }
}

TEST(PaletteDistanceTool, PrintsTheSmallestDifferenceOverTheThreeSimulations) {
    const std::vector<std::string> texts{"#de556d", "#1f4c03", "#f9c700", "#0997d1"};
    auto run = testsupport::RunProcess(PALETTE_DISTANCE, texts);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    std::vector<colour::Rgb> palette;
    for (const std::string& t : texts) palette.push_back(colour::ParseHex(t));
    double smallest = 1e9;
    // Normal vision is left out, because the tool's figure covers the three simulations only.
    for (Vision v : {Vision::Deuteranopia, Vision::Protanopia, Vision::Tritanopia})
        smallest = std::min(smallest, colour::Closest(palette, v).Difference);
    char expected[96];
    // The number is rounded to one decimal and compared as text, so the tool's wording and format
    // are part of what is tested.
    std::snprintf(expected, sizeof expected, "smallest difference under colour blindness: %.1f\n", smallest);
    EXPECT_NE(run.Out.find(expected), std::string::npos) << run.Out;
    // Five hex digits do not make a colour, and the tool must report that with exit code 1.
    EXPECT_EQ(testsupport::RunProcess(PALETTE_DISTANCE, {"#12345"}).ExitCode, 1);
}

}  // namespace
