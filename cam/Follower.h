#pragma once
// The follower that rides on the cam. Every follower here is inline and translating: it moves
// along a line through the cam's axis, and its lift is measured along that line from where it
// stands on the base circle.
//   flat      a flat face square to its line (a flat tappet); it touches the cam where the face
//             is tangent, off its line by s' (the lift's slope per radian)
//   knife     a point on its line (a knife edge); it touches the cam on its line
//   roller:R  a roller of radius R, its centre on the line (a roller tappet or lifter)

#include <stdexcept>
#include <string>
#include <string_view>

namespace liftconv {

enum class FollowerKind { Flat, Knife, Roller };

struct Follower {
  FollowerKind kind = FollowerKind::Knife;
  double rollerRadius = 0;  // a roller's, above zero; 0 for the others
  friend bool operator==(const Follower&, const Follower&) = default;
};

// A follower's text that names no follower; what() says what is wrong with it, and Problem()
// which rule it broke, for a program to word it with its own name for the field.
class FollowerError : public std::invalid_argument {
 public:
  enum class Problem { UnknownKind, RollerRadius };
  FollowerError(Problem problem, const std::string& message)
      : std::invalid_argument(message), problem_(problem) {}
  Problem Which() const { return problem_; }

 private:
  Problem problem_;
};

// The follower a text names: "flat", "knife", or "roller:R" with R a number written with a
// point, above zero and finite. Fails with FollowerError:
//   "flat" -> flat face      "roller:8" -> roller of radius 8     "roller:12.5" -> 12.5
//   "cup"       -> UnknownKind: "unknown follower 'cup': flat, knife or roller:R"
//   "Roller:8"  -> UnknownKind (the kinds are lower case, as the options are)
//   "roller:0"  -> RollerRadius: "a roller's radius above zero is needed, not '0'"
//   "roller:"   -> RollerRadius: "a roller's radius above zero is needed, not ''"
//   "roller:1,5", "roller:-2", "roller:inf" -> RollerRadius
Follower ParseFollower(std::string_view text);

// The text that ParseFollower reads back as the same follower.
//   flat -> "flat"    roller 8 -> "roller:8"    roller 12.5 -> "roller:12.5"
std::string FollowerText(const Follower& follower);

// For people: "flat face", "knife edge", "roller of radius 8".
std::string FollowerName(const Follower& follower);

}  // namespace liftconv
