// palette-distance: how far apart the ball colours of a scene look, as CIEDE2000, for normal
// vision and under simulated deuteranopia, protanopia and tritanopia. Prints the closest pair of
// each and, last, the smallest difference of all. Reads the scene's BallResManage Colors, or
// takes the colours as #rrggbb arguments.
//   palette-distance [--scene assets/scenes/Game.json | #rrggbb...]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "colour_vision.h"

namespace {

std::vector<std::string> SceneColours(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& object : scene.at("objects")) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component.value("type", "") == "BallResManage") return component.at("Colors").get<std::vector<std::string>>();
        }
    }
    throw std::runtime_error(path + ": no BallResManage with Colors");
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::vector<std::string> texts;
        std::string scene = "assets/scenes/Game.json";
        for (int i = 1; i < argc; ++i) {
            std::string arg = argv[i];
            if (arg == "--scene" && i + 1 < argc) scene = argv[++i];
            else texts.push_back(arg);
        }
        if (texts.empty()) texts = SceneColours(scene);
        std::vector<colour::Rgb> palette;
        for (const std::string& t : texts) palette.push_back(colour::ParseHex(t));
        if (palette.size() < 2) throw std::runtime_error("a palette needs two colours or more");
        double smallest = INFINITY;
        for (colour::Vision v : {colour::Vision::Normal, colour::Vision::Deuteranopia, colour::Vision::Protanopia,
                                 colour::Vision::Tritanopia}) {
            colour::ClosestPair pair = colour::Closest(palette, v);
            std::printf("%-13s closest %s–%s: %.1f\n", colour::Name(v), texts[pair.First].c_str(), texts[pair.Second].c_str(),
                        pair.Difference);
            if (v != colour::Vision::Normal && pair.Difference < smallest) smallest = pair.Difference;
        }
        std::printf("smallest difference under colour blindness: %.1f\n", smallest);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "palette-distance: " << e.what() << "\n";
        return 1;
    }
}
