/*
 * Turns a caught exception into the user's text by testing its dynamic type, with what() as
 * fallback.
 */
#include "core/Errors.h"

#include <new>

namespace liftconv {

std::string FailureMessage(const std::exception& failure) {
  if (const auto* own = dynamic_cast<const Exception*>(&failure)) return own->Message();
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return "Out of memory";
  return failure.what();
}

}  // namespace liftconv
