// Colour differences as people see them: CIEDE2000 between sRGB colours, for normal vision and
// under simulated dichromacy (Machado, Oliveira and Fernandes 2009, severity 1, applied to linear
// RGB). Used by the palette tool to check that the ball colours stay apart for colour-blind
// players.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace colour {

struct Rgb {
    double R = 0, G = 0, B = 0;  // sRGB, 0..1
};

struct Lab {
    double L = 0, A = 0, B = 0;
};

enum class Vision { Normal, Deuteranopia, Protanopia, Tritanopia };

const char* Name(Vision vision);
// What a viewer with that vision sees, as sRGB.
Rgb Simulate(Rgb colour, Vision vision);
Lab ToLab(Rgb colour);  // D65
double Ciede2000(const Lab& a, const Lab& b);
double Difference(Rgb a, Rgb b, Vision vision);

struct ClosestPair {
    size_t First = 0, Second = 0;
    double Difference = 0;
};
// The pair of palette entries that look most alike under vision (a palette of two or more).
ClosestPair Closest(const std::vector<Rgb>& palette, Vision vision);

// "#rrggbb" or "#rrggbbaa"; throws std::invalid_argument otherwise.
Rgb ParseHex(const std::string& text);

}  // namespace colour
