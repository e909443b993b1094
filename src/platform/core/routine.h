// Routines: resumable functions on C++20 coroutines, run by the frame scheduler of a Runtime.
// A routine is written as `Routine Foo() { ...; co_await WaitForSeconds{0.5f}; ... }`, built
// unstarted, and handed to Component::StartRoutine, which runs it at once up to its first wait.
// Waits count scaled game time; a routine resumes at most once per frame, never inside the call
// that started it, and ends with its owning component. Main thread only.
#pragma once

#include "platform/core/coroutine_support.h"
#include <cstdint>
#include <exception>
#include <stdexcept>

namespace platform {

// Resume at the first frame whose game time has reached the wait's end (seconds of scaled time).
struct WaitForSeconds {
    float Seconds = 0.0f;
};

// Resume in the next frame.
struct NextFrame {};

// A routine cannot be rewound.
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Routine {
public:
    struct promise_type {
        enum class WaitKind { None, Seconds, Frame };

        WaitKind Wait = WaitKind::None;
        float Seconds = 0.0f;
        std::exception_ptr Failure;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Failure = std::current_exception(); }

        coro::suspend_always await_transform(WaitForSeconds wait) {
            Wait = WaitKind::Seconds;
            Seconds = wait.Seconds;
            return {};
        }
        coro::suspend_always await_transform(NextFrame) {
            Wait = WaitKind::Frame;
            return {};
        }
    };
    using CoroutineHandle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : coroutine(other.coroutine) { other.coroutine = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // True while it holds a routine that has not been handed to the scheduler.
    bool IsValid() const { return bool(coroutine); }
    // Always throws NotSupportedError.
    [[noreturn]] void Reset();

    // Hands the coroutine over (to the scheduler); the Routine is empty afterwards.
    CoroutineHandle Release();

private:
    explicit Routine(CoroutineHandle handle) : coroutine(handle) {}
    CoroutineHandle coroutine;
};

// Names a started routine so it can be stopped; 0 is none.
struct RoutineHandle {
    uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace platform
