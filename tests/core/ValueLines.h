#pragma once
// Input lines for checking the value text against its reference: seeded random lines from the
// families where reading and writing go wrong, and the record format of the vector file.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace liftconv::testing {

struct ValueLine {
  std::string text;
  char decimalSymbol = '.';
};

// The same seed gives the same lines on every machine (only mt19937_64 and integer arithmetic).
class ValueLineSource {
 public:
  explicit ValueLineSource(std::uint64_t seed) : random_(seed) {}
  ValueLine Next();

 private:
  std::uint64_t Below(std::uint64_t n) { return random_() % n; }
  std::size_t Count(std::uint64_t n) { return static_cast<std::size_t>(Below(n)); }
  std::string Digits(std::uint64_t count, bool leadingNonZero);
  std::string Exponent(long low, long high);
  std::mt19937_64 random_;
};

// One record of the vector file, tab-separated:  TEXT  SYMBOL  OUTCOME  WRITTEN
// TEXT is the line with "\\", tabs and bytes outside printable ASCII as \\, \t, \xNN; OUTCOME is
// the double's bits as 16 hex digits, "EConvertError" or "EOverflow"; WRITTEN is the value's
// text, or "-" for a failure.
struct ValueRecord {
  ValueLine line;
  std::string outcome;
  std::string written;
};
std::string FormatRecord(const ValueRecord& record);
std::optional<ValueRecord> ParseRecord(std::string_view text);

inline constexpr const char* ConvertErrorOutcome = "EConvertError";
inline constexpr const char* OverflowOutcome = "EOverflow";
std::string BitsOutcome(double value);

}  // namespace liftconv::testing
