#pragma once
// What a camshaft's lobes are, as people write it: each lobe's cylinder and valve ("2i", "2e"),
// and the engine's firing order ("1,3,4,2").

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "card/CamCard.h"

namespace liftconv {

// A camshaft that has no figures as asked, or a name or firing order that cannot be read;
// what() says what is wrong, and each program adds its own name for the setting:
//   "'2x' is not a lobe's name: a cylinder from 1 and i or e, as 2i"
//   "cylinder 3 comes twice: a firing order holds each cylinder from 1 to 4 once"
class CamshaftError : public CardError {
 public:
  using CardError::CardError;
};

enum class Valve { Intake, Exhaust };

struct LobeName {
  std::size_t cylinder = 1;  // from 1
  Valve valve = Valve::Intake;
  friend bool operator==(const LobeName&, const LobeName&) = default;
};

// The names of the lobes, in their order along the shaft: a cylinder's number from 1, then "i"
// for its intake or "e" for its exhaust, with commas between. A cylinder may have several lobes
// of one valve (four valves to a cylinder). Fails with CamshaftError:
//   "1i,1e,2i" -> {1, intake}, {1, exhaust}, {2, intake}
//   "1i,,2e"   -> "an empty lobe's name: a cylinder from 1 and i or e, as 2i"
//   "0i"       -> "'0i' is not a lobe's name: a cylinder from 1 and i or e, as 2i"
std::vector<LobeName> ParseLobeNames(std::string_view text);

// A firing order: every cylinder from 1 to N once, with commas between. Fails with
// CamshaftError:
//   "1,3,4,2" -> {1, 3, 4, 2}
//   "1,3,3,2" -> "cylinder 3 comes twice: a firing order holds each cylinder from 1 to 4 once"
//   "1,3,5,2" -> "cylinder 5 is not one of 4: a firing order holds each cylinder from 1 to 4 once"
//   "1,x"     -> "'x' is not a cylinder's number"
std::vector<std::size_t> ParseFiringOrder(std::string_view text);

// A lobe's name as ParseLobeNames reads it: {2, exhaust} -> "2e".
std::string LobeNameText(const LobeName& name);

// A lobe as every table and message tells it: its number along the shaft (from 1) and its name
// where it has one.
//   (2, {2e}) -> "lobe 3 (2e)"    (2, none) -> "lobe 3"
std::string LobeTitle(std::size_t index, const std::optional<LobeName>& name);

}  // namespace liftconv
