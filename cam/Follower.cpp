#include "cam/Follower.h"

#include <charconv>
#include <cmath>

#include "text/PersonNumbers.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

constexpr std::string_view RollerPrefix = "roller:";

// The text as a message shows it: between apostrophes, control bytes escaped.
std::string Quoted(std::string_view text) {
  return "'" + TerminalText(text) + "'";
}

// A number written with a point, as the settings take them: no sign but '-' (from_chars takes
// no '+'), nothing around it.
bool ReadRadius(std::string_view text, double& radius) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, radius, std::chars_format::general);
  return error == std::errc() && stop == end && std::isfinite(radius);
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
