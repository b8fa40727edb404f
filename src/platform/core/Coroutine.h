#pragma once
// The coroutine types under one name: a standard library that still ships them
// as experimental gives those.
#if __has_include(<coroutine>)
#include <coroutine>
namespace rc::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace rc::coro
#else
#include <experimental/coroutine>
namespace rc::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace rc::coro
#endif
