#pragma once
// Writing a value: the usual text straight from N, and the general way for every other value.
// Private to core; the tests call each way on its own.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/internal/ByteLanes.h"
#include "core/internal/ExtendedShortcuts.h"

namespace liftconv {

// Any value, the steps in extended and every digit of N written: nine digits or more before the
// point, and what is not finite ("inf", "nan", with a "-" for the sign bit).
void AppendAnyValue(std::string& out, double value);

inline constexpr std::uint64_t EightDigitLimit = 100'000'000;
// N below this has at most eight digits before the point: the range of the 19-character texts.
inline constexpr std::uint64_t FixedTextLimit = EightDigitLimit * TenToTheDecimals;

// Two decimal digits per entry, for writing without a division per digit.
inline constexpr char DigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The most that WriteFixed stores from where it starts: the sign and three words.
inline constexpr std::size_t FixedRoom = 1 + 3 * WordBytes;

// Sign, N / 10^10, ".", then N mod 10^10 as ten digits, for N < FixedTextLimit, written at `at`;
// returns the end of the text. Bytes up to FixedRoom from `at` may be written over.
//   (false, 15000000000) -> "1.5000000000"   (true, 0) -> "-0.0000000000"
// Measured with core_bench (x86-64, Release with LTO, medians of 5): AppendAnyValue instead takes
// two and a half times as long per line read and written (110 against 44 ms).
inline char* WriteFixed(char* at, bool negative, std::uint64_t n) {
  // Both quotients straight from n, so that neither waits on the other.
  const std::uint64_t whole = n / TenToTheDecimals;
  const std::uint64_t firstEight = n / EightDigitLimit;
  const auto firstTwo = static_cast<std::size_t>(firstEight - 100 * whole);
  const DigitBytePair digits =
      TwoValuesToDigitBytes(static_cast<std::uint32_t>(whole),
                            static_cast<std::uint32_t>(n - EightDigitLimit * firstEight));
  const std::uint64_t lastChars = digits.second + ZeroChars;
  const std::uint64_t pair = static_cast<unsigned char>(DigitPairs[2 * firstTwo]) |
                             std::uint64_t{static_cast<unsigned char>(DigitPairs[2 * firstTwo + 1])}
                                 << 8;
  // The whole digits without their leading zeros (zero bytes from the first on; a bit in the last
  // byte keeps the units digit), then the point, the first two decimals and five more, then the
  // last three decimals: three words, each stored where the one before it ends, so that the text
  // leaves in plain stores of registers.
  const int shift = std::countr_zero(digits.first | (1ull << 56)) & ~7;
  const std::uint64_t wholeChars = (digits.first + ZeroChars) >> shift;
  const std::size_t wholeLength = WordBytes - static_cast<std::size_t>(shift / 8);
  const std::uint64_t pointAndDecimals = '.' | (pair << 8) | (lastChars << 24);
  const std::uint64_t lastDecimals = lastChars >> 40;
  // The sign is written in any case, and written over when there is none.
  at[0] = '-';
  char* const text = at + static_cast<std::size_t>(negative);
  StoreWord(text, wholeChars);
  StoreWord(text + wholeLength, pointAndDecimals);
  StoreWord(text + wholeLength + WordBytes, lastDecimals);
  return text + wholeLength + 1 + Decimals;
}

}  // namespace liftconv
