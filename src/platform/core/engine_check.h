// Rules of the engine's use that a caller can break, stated where they are broken.
//   ENGINE_ASSERT(condition, sentence)        a rule whose breach is a mistake of the caller;
//   ENGINE_REQUIRE(condition, Error, sentence) one whose breach would also corrupt memory.
// In the checking builds (Debug, and the sanitizer build whatever its type) a broken rule prints
// the condition, the sentence and the place to stderr and stops the program at once, where a
// debugger or the test shows it. Elsewhere ENGINE_ASSERT costs nothing and ENGINE_REQUIRE stays:
// it throws Error with the sentence, which the guard around component code logs.
#pragma once

#include <stdexcept>

#if !defined(BALLORDER_CHECKS_STOP) && !defined(NDEBUG)
#define BALLORDER_CHECKS_STOP 1
#endif

namespace platform {

// The base of the errors a broken ENGINE_REQUIRE raises in a build whose checks do not stop.
class EngineMisuseError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Prints "engine check failed: <condition>: <sentence> (<file>:<line>)" and aborts.
[[noreturn]] void StopOnBrokenCheck(const char* condition, const char* sentence, const char* file, int line);

template <class Error>
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void ThrowBrokenCheck(const char* sentence) {
    throw Error(sentence);
}

}  // namespace platform

#if BALLORDER_CHECKS_STOP
#define ENGINE_ASSERT(condition, sentence) \
    ((condition) ? void(0) : ::platform::StopOnBrokenCheck(#condition, sentence, __FILE__, __LINE__))
#define ENGINE_REQUIRE(condition, Error, sentence) ENGINE_ASSERT(condition, sentence)
#else
#define ENGINE_ASSERT(condition, sentence) void(sizeof((condition) ? 1 : 0))
#define ENGINE_REQUIRE(condition, Error, sentence) \
    ((condition) ? void(0) : ::platform::ThrowBrokenCheck<Error>(sentence))
#endif
