// Our value text against the reference: seeded random lines where the x87 unit is at hand, and
// the checked-in vectors everywhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include "core/Errors.h"
#include "core/ValueText.h"
#include "tests/core/RandomScale.h"
#include "tests/core/ValueLines.h"
#include "tests/core/X87Reference.h"

namespace liftconv {
namespace {

using testing::ValueLine;
using testing::ValueRecord;

constexpr int MaxReportedErrors = 20;

// What our pair makes of a line, in the vector file's terms.
ValueRecord Ours(const ValueLine& line) {
  ValueRecord record{line, "", "-"};
  try {
    const double value = ParseLiftValue(line.text, line.decimalSymbol);
    record.outcome = testing::BitsOutcome(value);
    record.written = FormatLiftValue(value);
  } catch (const EConvertError& e) {
    record.outcome = testing::ConvertErrorOutcome;
    EXPECT_EQ(e.Message(), "'" + line.text + "' is not a valid floating point value");
  } catch (const EOverflow&) {
    record.outcome = testing::OverflowOutcome;
  }
  return record;
}

TEST(ValueTextVectors, CheckedInVectorsMatch) {
  std::ifstream file(LIFTCONV_VALUE_VECTORS);
  ASSERT_TRUE(file) << "cannot open " << LIFTCONV_VALUE_VECTORS;
  std::string text;
  int records = 0;
  int errors = 0;
  while (std::getline(file, text) && errors < MaxReportedErrors) {
    if (text.empty() || text[0] == '#') continue;
    const std::optional<ValueRecord> expected = testing::ParseRecord(text);
    ASSERT_TRUE(expected) << "bad record: " << text;
    ++records;
    const ValueRecord ours = Ours(expected->line);
    if (ours.outcome != expected->outcome || ours.written != expected->written) {
      ADD_FAILURE() << "line '" << expected->line.text << "' (" << expected->line.decimalSymbol
                    << "): " << ours.outcome << " " << ours.written << " instead of "
                    << expected->outcome << " " << expected->written;
      ++errors;
    }
  }
  EXPECT_GT(records, 1000);
}

#if LIFTCONV_HAVE_X87_REFERENCE

// The outcome of one line without building texts for it: the kind, the double, the written text.
struct Outcome {
  x87::Outcome kind = x87::Outcome::Value;
  double value = 0;
  std::string written;
};

Outcome OursFor(const ValueLine& line) {
  Outcome outcome;
  try {
    outcome.value = ParseLiftValue(line.text, line.decimalSymbol);
    outcome.written = FormatLiftValue(outcome.value);
  } catch (const EConvertError&) {
    outcome.kind = x87::Outcome::ConvertError;
  } catch (const EOverflow&) {
    outcome.kind = x87::Outcome::Overflow;
  }
  return outcome;
}

Outcome ReferenceFor(const ValueLine& line) {
  const x87::ParseResult result = x87::ReferenceParse(line.text, line.decimalSymbol);
  Outcome outcome{result.outcome, result.value, ""};
  if (result.outcome == x87::Outcome::Value) outcome.written = x87::ReferenceFormat(result.value);
  return outcome;
}

std::string Describe(const Outcome& outcome) {
  switch (outcome.kind) {
    case x87::Outcome::ConvertError:
      return testing::ConvertErrorOutcome;
    case x87::Outcome::Overflow:
      return testing::OverflowOutcome;
    case x87::Outcome::Value:
      break;
  }
  return testing::BitsOutcome(outcome.value) + " " + outcome.written;
}

#endif

TEST(ValueTextDifferential, RandomLinesMatchTheX87Reference) {
#if !LIFTCONV_HAVE_X87_REFERENCE
  GTEST_SKIP() << testing::NoX87Reason;
#else
  const int lineCount = testing::Scaled(300000);
  testing::ValueLineSource source(0x11F7C0);
  int errors = 0;
  for (int i = 0; i < lineCount && errors < MaxReportedErrors; ++i) {
    const ValueLine line = source.Next();
    const Outcome ours = OursFor(line);
    const Outcome reference = ReferenceFor(line);
    const bool same = ours.kind == reference.kind &&
                      std::memcmp(&ours.value, &reference.value, sizeof(double)) == 0 &&
                      ours.written == reference.written;
    if (!same) {
      ADD_FAILURE() << "line '" << line.text << "' (" << line.decimalSymbol
                    << "): " << Describe(ours) << " instead of " << Describe(reference);
      ++errors;
    }
  }
#endif
}

// Ordinary lines n / 10^f (n below 2^53, 4 to 19 decimals) whose quotient lies next to a point
// half-way between two doubles, where the rounding to extended first gives another double than a
// single rounding would. Random lines meet such a point about once in five thousand, so many are
// read, and the test makes sure it met some.
TEST(ValueTextDifferential, QuotientsNextToHalfWayMatchTheX87Reference) {
#if !LIFTCONV_HAVE_X87_REFERENCE
  GTEST_SKIP() << testing::NoX87Reason;
#else
  std::mt19937_64 random(0xD0B1E);
  int errors = 0;
  int doubleRoundings = 0;
  for (int i = 0; i < testing::Scaled(2'000'000) && errors < MaxReportedErrors; ++i) {
    const int decimals = 4 + static_cast<int>(random() % 16);
    const std::uint64_t n = random() % (1ull << 53);
    std::string line = std::to_string(n);
    if (line.size() <= static_cast<std::size_t>(decimals)) {
      line.insert(0, static_cast<std::size_t>(decimals) + 1 - line.size(), '0');
    }
    line.insert(line.size() - static_cast<std::size_t>(decimals), ".");
    const double ours = ParseLiftValue(line);
    const x87::ParseResult reference = x87::ReferenceParse(line, '.');
    if (std::memcmp(&ours, &reference.value, sizeof ours) != 0) {
      ADD_FAILURE() << line << ": " << testing::BitsOutcome(ours) << " instead of "
                    << testing::BitsOutcome(reference.value);
      ++errors;
    }
    double power = 1;
    for (int d = 0; d < decimals; ++d) power *= 10;
    if (static_cast<double>(n) / power != reference.value) ++doubleRoundings;
  }
  EXPECT_GT(doubleRoundings, 0);
#endif
}

// Writing alone, over every kind of double: random bit patterns, and values just around the
// half-way points of the tenth decimal.
TEST(ValueTextDifferential, RandomDoublesWriteAsTheX87Reference) {
#if !LIFTCONV_HAVE_X87_REFERENCE
  GTEST_SKIP() << testing::NoX87Reason;
#else
  std::mt19937_64 random(0x5EED);
  int errors = 0;
  for (int i = 0; i < testing::Scaled(100000) && errors < MaxReportedErrors; ++i) {
    double value;
    if (i % 4 == 0) {
      std::uint64_t bits = random();
      if ((bits & 0x7FF0000000000000) == 0x7FF0000000000000) bits &= ~0x4000000000000000ull;
      std::memcpy(&value, &bits, sizeof value);
    } else {
      // (n + 1/2) / 10^10 for n up to 10^18, nudged by a few units in the last place.
      const auto n = static_cast<double>(random() % 1'000'000'000'000'000'000ull);
      value = (n + 0.5) / 1e10;
      for (auto steps = random() % 5; steps > 0; --steps) {
        value = std::nextafter(value, (random() & 1) != 0 ? 0.0 : 1e300);
      }
      if ((random() & 1) != 0) value = -value;
    }
    const std::string ours = FormatLiftValue(value);
    const std::string reference = x87::ReferenceFormat(value);
    if (ours != reference) {
      ADD_FAILURE() << testing::BitsOutcome(value) << ": " << ours << " instead of " << reference;
      ++errors;
    }
  }
#endif
}

}  // namespace
}  // namespace liftconv
