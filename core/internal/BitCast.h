#pragma once
// The bits of one trivially copyable type as another: std::bit_cast where the standard library
// has it, a copy of the same bytes where it does not (the WebAssembly toolchain's library lacks
// it). Both compile to a plain register move.

#include <bit>
#include <cstring>
#include <type_traits>
#include <version>

namespace liftconv {

template <class To, class From>
[[gnu::always_inline]] inline To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
#ifdef __cpp_lib_bit_cast
  return std::bit_cast<To>(from);
#else
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
#endif
}

}  // namespace liftconv
