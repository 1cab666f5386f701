/*
 * Writes a number digit by digit, taking four bits at a time from the top digit down.
 */
#include "text/HexDigits.h"

namespace liftconv {

void AppendHexDigits(std::string& out, std::uint32_t value, int digits, HexLetters letters) {
  const char* symbols = letters == HexLetters::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // Shifting a 32-bit value by 32 or more is undefined, so digits past the eighth are written as
  // '0' without a shift.
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out += shift < 32 ? symbols[(value >> shift) & 0xF] : '0';
}

}  // namespace liftconv
