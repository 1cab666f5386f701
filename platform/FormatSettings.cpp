/*
 * Holds the decimal symbol in one variable for the process, without locking.
 */
#include "platform/FormatSettings.h"

namespace liftconv {
namespace {

char currentSeparator = '.';

}  // namespace

char DecimalSeparator() {
  return currentSeparator;
}

void SetDecimalSeparator(char symbol) {
  currentSeparator = symbol;
}

}  // namespace liftconv
