#include "core/DoubleText.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

#include "core/internal/PortableDoubleText.h"

namespace liftconv {
namespace {

// printf and strtod use the locale's decimal point (the window sets the user's); ours is '.'.
std::string_view LocalePoint() {
  return std::localeconv()->decimal_point;
}

std::string Printed(const char* format, int precision, double value) {
  char small[64];
  const int length = std::snprintf(small, sizeof small, format, precision, value);
  std::string text;
  if (length < static_cast<int>(sizeof small)) {
    text.assign(small, static_cast<std::size_t>(length));
  } else {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.pop_back();
  }
  const std::string_view point = LocalePoint();
  if (point != ".") {
    if (const auto at = text.find(point); at != std::string::npos)
      text.replace(at, point.size(), ".");
  }
  return text;
}

// A decimal's significant digits (no leading or trailing zeros) and its exponent:
// 1.25 = "125" * 10^(0 - 2).
struct Decimal {
  std::string digits;
  int exponent = 0;  // of the first digit
};

// printf's "%.*e" text split into digits and exponent: "-1.2500e+03" -> "125", 3.
Decimal FromExponentText(const std::string& text) {
  Decimal decimal;
  std::size_t i = text[0] == '-' ? 1 : 0;
  for (; text[i] != 'e'; ++i) {
    if (text[i] != '.') decimal.digits += text[i];
  }
  decimal.exponent = std::atoi(text.c_str() + i + 1);
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  return decimal;
}

std::string ExponentForm(const Decimal& d) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
  text += d.exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

// The fixed form of a decimal with a fraction (whole numbers are printf's): "125", -2 ->
// "0.0125"; "125", 1 -> "12.5".
std::string FixedForm(const Decimal& d) {
  if (d.exponent < 0)
    return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  const auto whole = static_cast<std::size_t>(d.exponent + 1);
  return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

// The next decimal up with as many digits: "129" -> "13" (exponent kept), "99" -> "1" (exponent
// up by one).
Decimal NextUp(Decimal d, std::size_t places) {
  d.digits.resize(places, '0');
  std::size_t i = places;
  while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
  if (i == 0) {
    d.digits.insert(0, 1, '1');
    d.digits.pop_back();
    ++d.exponent;
  } else {
    ++d.digits[i - 1];
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

double ReadDecimal(const Decimal& d) {
  return PortableReadDoubleText(ExponentForm(d));
}

}  // namespace

std::string PortableShortestDoubleText(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  const double magnitude = std::fabs(value);
  // The fewest significant digits that read back as the value. printf gives the nearest decimal
  // with that many; where the value is a power of two its upper neighbour lies twice as far as its
  // lower one, so the next decimal up may read back when the nearest (below) does not.
  Decimal found;
  for (int precision = 1; precision <= 17; ++precision) {
    const Decimal nearest = FromExponentText(Printed("%.*e", precision - 1, magnitude));
    if (ReadDecimal(nearest) == magnitude) {
      found = nearest;
      break;
    }
    const Decimal up = NextUp(nearest, static_cast<std::size_t>(precision));
    if (ReadDecimal(up) == magnitude) {
      found = up;
      break;
    }
  }
  // An integer whose shortest digits end before its ones is written with all its own digits,
  // as the standard library does, not padded with zeros.
  const bool wholeNumber = found.exponent >= static_cast<int>(found.digits.size()) - 1;
  const std::string fixed = wholeNumber ? Printed("%.*f", 0, magnitude) : FixedForm(found);
  const std::string exponent = ExponentForm(found);
  return sign + (fixed.size() <= exponent.size() ? fixed : exponent);
}

std::string PortableFixedDoubleText(double value, int places) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return Printed("%.*f", places, value);
}

std::string PortableGeneralDoubleText(double value, int precision) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return Printed("%.*g", precision, value);
}

double PortableReadDoubleText(std::string_view text) {
  std::string copy(text);
  const std::string_view point = LocalePoint();
  if (point != ".") {
    if (const auto at = copy.find('.'); at != std::string::npos) copy.replace(at, 1, point);
  }
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() ? 0 : value;
}

#if defined(__cpp_lib_to_chars)

std::string ShortestDoubleText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FixedDoubleText(double value, int places) {
  char small[64];
  auto result = std::to_chars(small, small + sizeof small, value, std::chars_format::fixed, places);
  if (result.ec == std::errc{}) return std::string(small, result.ptr);
  std::string large(400 + static_cast<std::size_t>(places), '\0');  // any double, fixed
  result = std::to_chars(large.data(), large.data() + large.size(), value, std::chars_format::fixed,
                         places);
  large.resize(static_cast<std::size_t>(result.ptr - large.data()));
  return large;
}

std::string GeneralDoubleText(double value, int precision) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
  return std::string(buffer, result.ptr);
}

double ReadDoubleText(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

#else

std::string ShortestDoubleText(double value) {
  return PortableShortestDoubleText(value);
}
std::string FixedDoubleText(double value, int places) {
  return PortableFixedDoubleText(value, places);
}
std::string GeneralDoubleText(double value, int precision) {
  return PortableGeneralDoubleText(value, precision);
}
double ReadDoubleText(std::string_view text) {
  return PortableReadDoubleText(text);
}

#endif

}  // namespace liftconv
