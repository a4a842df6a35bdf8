#pragma once
// Some standard libraries (libc++ 14, used by the WebAssembly toolchain) ship
// coroutines only as <experimental/coroutine>. The engine names them through
// `co::` so it builds with either.
#if __has_include(<coroutine>)
#include <coroutine>
namespace co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace co
#else
#include <experimental/coroutine>
namespace co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace co
#endif
