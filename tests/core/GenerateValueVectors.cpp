// Writes the value-text vector file from the x87 reference, for the suite to check our own
// arithmetic against on every machine. Run by hand on x86, and commit the result:
//   generate_value_vectors tests/data/value_vectors.txt [count]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/core/ValueLines.h"
#include "tests/core/X87Reference.h"

#if LIFTCONV_HAVE_X87_REFERENCE
namespace {

constexpr std::uint64_t VectorSeed = 0xDA7A;
constexpr long DefaultCount = 4000;

liftconv::testing::ValueRecord Reference(const liftconv::testing::ValueLine& line) {
  namespace x87 = liftconv::x87;
  namespace t = liftconv::testing;
  const x87::ParseResult result = x87::ReferenceParse(line.text, line.decimalSymbol);
  if (result.outcome == x87::Outcome::ConvertError) return {line, t::ConvertErrorOutcome, "-"};
  if (result.outcome == x87::Outcome::Overflow) return {line, t::OverflowOutcome, "-"};
  return {line, t::BitsOutcome(result.value), x87::ReferenceFormat(result.value)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: generate_value_vectors OUTPUT [COUNT]\n";
    return 2;
  }
  const long count = argc > 2 ? std::strtol(argv[2], nullptr, 10) : DefaultCount;
  std::ofstream out(argv[1], std::ios::binary);
  out << "# Value text vectors from the x87 reference (generate_value_vectors), seed " << VectorSeed
      << ".\n# LINE<TAB>DECIMAL SYMBOL<TAB>DOUBLE BITS or error kind<TAB>WRITTEN TEXT\n";
  liftconv::testing::ValueLineSource source(VectorSeed);
  for (long i = 0; i < count; ++i) {
    out << liftconv::testing::FormatRecord(Reference(source.Next())) << '\n';
  }
  if (!out.flush()) {
    std::cerr << "cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
#else
int main() {
  std::cerr << "generate_value_vectors needs long double in the x87 format\n";
  return 1;
}
#endif
