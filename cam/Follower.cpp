#include "cam/Follower.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "text/PersonNumbers.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

constexpr std::string_view RollerPrefix = "roller:";

// The text as a message shows it: between apostrophes, control bytes escaped.
std::string Quoted(std::string_view text) {
  return "'" + TerminalText(text) + "'";
}

std::size_t DigitsEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return at;
}

// A number written with a point, as the settings take them: "-1.5e-3", a sign only before and
// only '-', digits on at least one side of the point, an exponent with digits; nothing around
// it. Read in the classic locale (the page's standard library has no from_chars for doubles);
// false for another shape, or a number beyond a double's range either way.
bool ReadRadius(std::string_view text, double& radius) {
  std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t whole = DigitsEnd(text, at);
  std::size_t fraction = whole;
  if (whole < text.size() && text[whole] == '.') fraction = DigitsEnd(text, whole + 1);
  if (whole == at && fraction <= whole + 1) return false;
  at = fraction;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponent = DigitsEnd(text, at);
    if (exponent == at) return false;
    at = exponent;
  }
  if (at != text.size()) return false;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  in >> radius;
  const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
  const bool nonzero = mantissa.find_first_of("123456789") != std::string_view::npos;
  return !in.fail() && std::isfinite(radius) && !(radius == 0 && nonzero);
}

}  // namespace

Follower ParseFollower(std::string_view text) {
  if (text == "flat") return {FollowerKind::Flat, 0};
  if (text == "knife") return {FollowerKind::Knife, 0};
  if (text.substr(0, RollerPrefix.size()) != RollerPrefix) {
    throw FollowerError(FollowerError::Problem::UnknownKind,
                        "unknown follower " + Quoted(text) + ": flat, knife or roller:R");
  }
  const std::string_view radiusText = text.substr(RollerPrefix.size());
  double radius = 0;
  if (!ReadRadius(radiusText, radius) || !(radius > 0)) {
    throw FollowerError(FollowerError::Problem::RollerRadius,
                        "a roller's radius above zero is needed, not " + Quoted(radiusText));
  }
  return {FollowerKind::Roller, radius};
}

std::string FollowerText(const Follower& follower) {
  switch (follower.kind) {
    case FollowerKind::Flat:
      return "flat";
    case FollowerKind::Knife:
      return "knife";
    case FollowerKind::Roller:
      return std::string(RollerPrefix) + ShortNumber(follower.rollerRadius);
  }
  return "knife";
}

std::string FollowerName(const Follower& follower) {
  switch (follower.kind) {
    case FollowerKind::Flat:
      return "flat face";
    case FollowerKind::Knife:
      return "knife edge";
    case FollowerKind::Roller:
      return "roller of radius " + PersonNumber(follower.rollerRadius);
  }
  return "knife edge";
}

}  // namespace liftconv
