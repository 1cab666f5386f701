/*
 * Turns a follower's text into a kind and a radius, and a follower back into text. Parsing and
 * writing share one prefix constant, so a roller's written text begins as the parser expects. The
 * wording for people is separate, and the parser refuses it.
 */
#include "cam/Follower.h"

#include <optional>

#include "text/PersonNumbers.h"
#include "text/PointNumber.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

constexpr std::string_view RollerPrefix = "roller:";

// The text as a message shows it: between apostrophes, control bytes escaped.
std::string Quoted(std::string_view text) {
  return "'" + TerminalText(text) + "'";
}

}  // namespace

Follower ParseFollower(std::string_view text) {
  if (text == "flat") return {FollowerKind::Flat, 0};
  if (text == "knife") return {FollowerKind::Knife, 0};
  // A text shorter than the prefix gives a shorter substr, not an exception, so "roll" ends as an
  // unknown kind.
  if (text.substr(0, RollerPrefix.size()) != RollerPrefix) {
    throw FollowerError(FollowerError::Problem::UnknownKind,
                        "unknown follower " + Quoted(text) + ": flat, knife or roller:R");
  }
  const std::string_view radiusText = text.substr(RollerPrefix.size());
  const std::optional<double> radius = PointNumber(radiusText);
  // Negating "above zero" refuses a NaN along with zero and negatives.
  if (!radius || !(*radius > 0)) {
    throw FollowerError(FollowerError::Problem::RollerRadius,
                        "a roller's radius above zero is needed, not " + Quoted(radiusText));
  }
  return {FollowerKind::Roller, *radius};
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
  // Reached when kind holds a value outside the enumerators; the fallback matches Follower's
  // default kind.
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
