// The standard coroutine types under one name, platform::coro. Standard libraries that predate
// C++20's <coroutine> (the libc++ of LLVM 14, which the browser build uses) keep the same types in
// <experimental/coroutine>, namespace std::experimental.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace platform::coro
#endif
