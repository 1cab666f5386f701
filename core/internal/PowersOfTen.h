#pragma once
// The powers of ten that scale a value read from text: 10^j rounded to the nearest extended value
// for j = 0..31, j = 32, 64, ..., 480 and j = 512, 1024, ..., 4608 (exact up to 10^27). Any
// exponent below 5120 is reached by at most three of them: 10^m = 10^(m mod 32) *
// 10^(32 * (m / 32 mod 16)) * 10^(512 * (m / 512)).

#include "core/internal/Extended.h"

namespace liftconv {

inline constexpr int PowerOfTenSmallCount = 32;   // 10^0 .. 10^31
inline constexpr int PowerOfTenMiddleCount = 16;  // 10^0, 10^32 .. 10^480 (steps of 32)
inline constexpr int PowerOfTenLargeCount = 10;   // 10^0, 10^512 .. 10^4608 (steps of 512)
inline constexpr int PowerOfTenLargeStep = PowerOfTenSmallCount * PowerOfTenMiddleCount;  // 512
// The first scale exponent that no longer reaches a nonzero value: 10 * 512.
inline constexpr int PowerOfTenLimit = PowerOfTenLargeStep * PowerOfTenLargeCount;

// 10^exponent for one of the 56 exponents above; anything else is not in the table.
//   PowerOfTen(1) -> 10 (0x4002 A000000000000000)   PowerOfTen(28) -> 0x405C 813F3978F8940984
Extended PowerOfTen(int exponent);

}  // namespace liftconv
