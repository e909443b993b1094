/*
 * Keeps each coroutine frame with one owner: moving or releasing empties the source, and a Routine
 * that still holds a frame destroys it.
 */
#include "platform/core/routine.h"

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far has no other owner, so it goes first.
        if (coroutine) coroutine.destroy();
        coroutine = other.coroutine;
        other.coroutine = {};
    }
    return *this;
}

Routine::~Routine() {
    if (coroutine) coroutine.destroy();
}

void Routine::Reset() { throw NotSupportedError("a routine cannot be restarted"); }

Routine::CoroutineHandle Routine::Release() {
    CoroutineHandle handle = coroutine;
    coroutine = {};
    return handle;
}

}  // namespace platform
