/*
 * Appends the suffix as given; the caller supplies any dot.
 */
#include "files/OutputNames.h"

namespace liftconv {

std::string OutputName(std::string_view chosenName, std::string_view suffix) {
  std::string name(chosenName);
  name += suffix;
  return name;
}

}  // namespace liftconv
