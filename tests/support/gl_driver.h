// Mesa's driver (llvmpipe) keeps a few allocations of its own until exit. Kept mapped, its frames
// carry its name and gl_driver_leak_suppressions.cpp (compiled into each program that opens a GL
// context) can tell them from ours.
#pragma once

#include <dlfcn.h>

#include <fstream>
#include <string>

namespace testsupport {

inline void KeepGlDriverLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find("/dri/") != std::string::npos || path.find("libLLVM") != std::string::npos ||
            path.find("libgallium") != std::string::npos || path.find("mesa") != std::string::npos) {
            dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        }
    }
}

}  // namespace testsupport
