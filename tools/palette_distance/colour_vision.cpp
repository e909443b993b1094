/*
 * Measures how far apart two colours look, with normal vision or with one of three colour-vision
 * deficiencies. Each colour goes through the simulation in linear light, then into Lab, and the
 * two Lab values are compared with CIEDE2000. The palette search runs that chain over the pairs of
 * a list and reports the nearest one. The functions share no mutable state, so they need no order
 * of calls; channels are fractions in which 1 is full intensity.
 */
#include "colour_vision.h"

#include <cmath>
#include <stdexcept>

namespace colour {
namespace {

constexpr double Pi = 3.14159265358979323846;

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, Table of simulation matrices, severity 1.0.
constexpr Matrix Protan{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
// Rows sum to 1 within rounding, here and in the other two matrices, so a neutral grey passes
// through the simulation practically unchanged.
constexpr Matrix Deutan{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix Tritan{{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double ToGamma(double c) { return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055; }
double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

double Degrees(double radians) { return radians * 180.0 / Pi; }
double Radians(double degrees) { return degrees * Pi / 180.0; }

}  // namespace

const char* Name(Vision vision) {
    switch (vision) {
        case Vision::Normal: return "normal";
        case Vision::Deuteranopia: return "deuteranopia";
        case Vision::Protanopia: return "protanopia";
        case Vision::Tritanopia: return "tritanopia";
    }
    return "?";
}

Rgb Simulate(Rgb c, Vision vision) {
    if (vision == Vision::Normal) return c;
    const Matrix& m = vision == Vision::Deuteranopia ? Deutan : vision == Vision::Protanopia ? Protan : Tritan;
    const double in[3] = {ToLinear(c.R), ToLinear(c.G), ToLinear(c.B)};
    double out[3];
    // Matrix results can leave the range: pure red through Protan gives -0.003882 for blue, which
    // is clamped to 0.
    for (int i = 0; i < 3; ++i) out[i] = Clamp01(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2]);
    return {ToGamma(out[0]), ToGamma(out[1]), ToGamma(out[2])};
}

Lab ToLab(Rgb c) {
    const double r = ToLinear(c.R), g = ToLinear(c.G), b = ToLinear(c.B);
    // Each sum is divided by its value for white, so (1, 1, 1) gives x = y = z = 1 and Lab (100,
    // 0, 0).
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / 1.0;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// Sharma, Wu and Dalal 2005, "The CIEDE2000 color-difference formula", with kL = kC = kH = 1.
double Ciede2000(const Lab& p, const Lab& q) {
    const double c1 = std::hypot(p.A, p.B), c2 = std::hypot(q.A, q.B);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * p.A, a2 = (1.0 + g) * q.A;
    const double cp1 = std::hypot(a1, p.B), cp2 = std::hypot(a2, q.B);
    // Hue in degrees from 0 up to 360: b = -1 with a = 0 gives -90, returned as 270.
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.B, a1), h2 = hue(q.B, a2);
    const double dL = q.L - p.L, dC = cp2 - cp1;
    double dh = 0;
    // A grey has no hue, so dh stays 0 when either chroma is 0. Otherwise the short way round is
    // taken: from 350 to 10 is -340, which becomes 20.
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        else if (dh < -180) dh += 360;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));
    const double lMean = (p.L + q.L) / 2.0, cpMean = (cp1 + cp2) / 2.0;
    double hMean = h1 + h2;
    // Averages across the wrap: 350 and 10 give 0, not 180. With one grey the plain sum stays,
    // which is the other colour's hue because the grey's counts as 0.
    if (cp1 * cp2 != 0) {
        if (std::fabs(h1 - h2) <= 180) hMean = (h1 + h2) / 2.0;
        else hMean = (h1 + h2 < 360) ? (h1 + h2 + 360) / 2.0 : (h1 + h2 - 360) / 2.0;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                     0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rc = 2 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean;
    const double sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

double Difference(Rgb a, Rgb b, Vision vision) { return Ciede2000(ToLab(Simulate(a, vision)), ToLab(Simulate(b, vision))); }

ClosestPair Closest(const std::vector<Rgb>& palette, Vision vision) {
    // With fewer than two colours this start value is returned: indices 0 and 0 at infinite
    // distance. The strict comparison below keeps the earlier pair on a tie.
    ClosestPair best{0, 0, INFINITY};
    for (size_t i = 0; i < palette.size(); ++i) {
        for (size_t j = i + 1; j < palette.size(); ++j) {
            const double d = Difference(palette[i], palette[j], vision);
            if (d < best.Difference) best = {i, j, d};
        }
    }
    return best;
}

Rgb ParseHex(const std::string& text) {
    // The nine-character form is accepted too, but its last two characters are not read.
    if (text.size() != 7 && text.size() != 9) throw std::invalid_argument("not #rrggbb: " + text);
    if (text[0] != '#') throw std::invalid_argument("not #rrggbb: " + text);
    auto channel = [&](size_t at) {
        size_t used = 0;
        const int v = std::stoi(text.substr(at, 2), &used, 16);
        // stoi stops quietly at a bad second digit: "1g" yields 1 with used = 1, which is rejected
        // here.
        if (used != 2) throw std::invalid_argument("not #rrggbb: " + text);
        return v / 255.0;
    };
    return {channel(1), channel(3), channel(5)};
}

}  // namespace colour
