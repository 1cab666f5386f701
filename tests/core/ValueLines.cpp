#include "tests/core/ValueLines.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace liftconv::testing {
namespace {

constexpr std::size_t FieldCount = 4;

}  // namespace

std::string ValueLineSource::Digits(std::uint64_t count, bool leadingNonZero) {
  std::string digits;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t low = (i == 0 && leadingNonZero) ? 1 : 0;
    digits += static_cast<char>('0' + low + Below(10 - low));
  }
  return digits;
}

std::string ValueLineSource::Exponent(long low, long high) {
  const long value = low + static_cast<long>(Below(static_cast<std::uint64_t>(high - low + 1)));
  std::string text = Below(2) == 0 ? "e" : "E";
  if (value < 0) {
    text += '-';
  } else if (Below(3) == 0) {
    text += '+';
  }
  if (Below(8) == 0) text += '0';  // a leading zero in the exponent
  return text + std::to_string(value < 0 ? -value : value);
}

ValueLine ValueLineSource::Next() {
  ValueLine line;
  line.decimalSymbol = Below(4) == 0 ? ',' : '.';
  const std::string point(1, line.decimalSymbol);
  std::string sign = Below(4) == 0 ? "-" : (Below(10) == 0 ? "+" : "");
  std::string body;
  switch (Below(11)) {
    case 0:
    case 1:  // an ordinary lift value: 1 to 8 digits, up to 12 decimals
      body = Digits(1 + Below(8), false) + point + Digits(Below(13), false);
      break;
    case 2: {  // a near-tie at the tenth decimal: 11 or 12 decimals ending in 5 (or 50, 49, 51)
      static const char* const tails[] = {"5", "50", "49", "51", "500000001", "499999999"};
      body = Digits(1 + Below(8), false) + point + Digits(10, false) + tails[Below(6)];
      break;
    }
    case 3:  // many digits, past 64 bits of integer and past the exact powers of ten
      body = Digits(1 + Below(30), Below(2) == 0) + point + Digits(Below(40), false);
      if (Below(2) == 0) body += Exponent(-60, 60);
      break;
    case 4:  // large and small exponents, up to the double range and past it
      body = Digits(1 + Below(20), true) + (Below(2) == 0 ? point + Digits(Below(20), false) : "");
      body += Exponent(Below(2) == 0 ? 280 : -360, Below(2) == 0 ? 330 : -280);
      break;
    case 5:  // at the ends of the extended range, and beyond the exponent reader's limit
      body = Digits(1 + Below(25), true) + point + Digits(Below(5), false);
      body += Exponent(Below(2) == 0 ? 480 : -520, Below(2) == 0 ? 560 : -470);
      if (Below(100) == 0) {  // enough digits to reach the far ends, up to 10^4999 and down
        body = Digits(4400 + Below(600), true) + point + Digits(Below(600), false) +
               Exponent(-520, 560);
      }
      break;
    case 6: {  // around the largest and smallest doubles
      static const char* const edges[] = {"1.7976931348623157", "1.797693134862315708145",
                                          "1.7976931348623158", "1.79769313486231581",
                                          "2.2250738585072014", "4.9406564584124654",
                                          "2.4703282292062327", "2.4703282292062328"};
      static const char* const exponents[] = {"e308",  "e308",  "e308",  "e308",
                                              "e-308", "e-324", "e-324", "e-324"};
      const std::uint64_t which = Below(8);
      body = std::string(edges[which]) + Digits(Below(6), false) + exponents[which];
      if (line.decimalSymbol == ',') body[1] = ',';
      break;
    }
    case 7:  // integers around 2^64 and the exactly representable range
      body = (Below(2) == 0 ? "1844674407370955" : "922337203685477") + Digits(3 + Below(3), false);
      if (Below(2) == 0) body += point + Digits(Below(4), false);
      break;
    case 8:  // leading zeros, and values below ten decimals
      body = std::string(Count(4), '0') + point + std::string(Count(30), '0') +
             Digits(1 + Below(18), true);
      if (Below(3) == 0) body += Exponent(-30, 10);
      break;
    case 9: {  // malformed or unusual: random characters from the accepted alphabet and its edges
      static const char alphabet[] = " +-.,eE0123456789\tx";
      const std::uint64_t length = Below(9);
      for (std::uint64_t i = 0; i < length; ++i) body += alphabet[Below(sizeof alphabet - 1)];
      sign.clear();
      break;
    }
    default: {  // well formed, with blanks and the odd shape: ".", "5.", ".e5", "1e"
      static const char* const shapes[] = {".", "0", "5.", ".5", ".e5", "1e", "1e+", "1E-", "-0"};
      body = std::string(Count(3), ' ') + sign + shapes[Below(9)] + std::string(Count(3), ' ');
      sign.clear();
      break;
    }
  }
  line.text = sign + body;
  if (Below(20) == 0) line.text = std::string(1 + Count(2), ' ') + line.text + " ";
  return line;
}

std::string BitsOutcome(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(bits));
  return buffer;
}

std::string FormatRecord(const ValueRecord& record) {
  std::string text;
  for (const char c : record.line.text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      text += "\\\\";
    } else if (c == '\t') {
      text += "\\t";
    } else if (byte < 0x20 || byte >= 0x7F) {
      char buffer[5];
      std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
      text += buffer;
    } else {
      text += c;
    }
  }
  return text + '\t' + record.line.decimalSymbol + '\t' + record.outcome + '\t' + record.written;
}

std::optional<ValueRecord> ParseRecord(std::string_view text) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = text.find('\t', start);
    fields.push_back(text.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (fields.size() != FieldCount || fields[1].size() != 1) return std::nullopt;
  ValueRecord record;
  const std::string_view escaped = fields[0];
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') {
      record.line.text += escaped[i];
      continue;
    }
    if (i + 1 >= escaped.size()) return std::nullopt;
    const char kind = escaped[++i];
    if (kind == '\\') {
      record.line.text += '\\';
    } else if (kind == 't') {
      record.line.text += '\t';
    } else if (kind == 'x' && i + 2 < escaped.size()) {
      record.line.text +=
          static_cast<char>(std::stoi(std::string(escaped.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  record.line.decimalSymbol = fields[1][0];
  record.outcome = fields[2];
  record.written = fields[3];
  return record;
}

}  // namespace liftconv::testing
