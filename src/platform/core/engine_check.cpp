/*
 * Reports a broken engine rule on stderr and ends the process, flushing first because abort need
 * not flush streams.
 */
#include "platform/core/engine_check.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void StopOnBrokenCheck(const char* condition, const char* sentence, const char* file, int line) {
    std::fprintf(stderr, "engine check failed: %s: %s (%s:%d)\n", condition, sentence, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform
