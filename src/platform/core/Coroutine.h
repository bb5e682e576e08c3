#pragma once
// The one place that picks the coroutine header: <coroutine> where the standard library has
// it, <experimental/coroutine> on older libc++ (the browser build).

#if __has_include(<coroutine>)
#include <coroutine>
namespace sg::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace sg::co
#else
#include <experimental/coroutine>
namespace sg::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace sg::co
#endif
