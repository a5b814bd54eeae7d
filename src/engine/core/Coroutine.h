// SPDX-License-Identifier: MIT
#pragma once
// The standard coroutine names, wherever the library keeps them. The libc++ of the
// WebAssembly toolchain (14) has them in <experimental/coroutine> only; the compiler finds
// what it needs under std:: once they are named there.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
