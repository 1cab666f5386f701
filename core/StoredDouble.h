#pragma once
// The x87 unit of 32-bit x86 keeps intermediate results in 80-bit registers and rounds them to a
// double only when it stores them, and the compiler stores when it likes. A computed value that
// decides something (a limit that a line must reach, the largest of many) goes through here
// first, so that every machine decides alike. Elsewhere this is a plain copy.
#include <cfloat>

namespace liftconv {

inline double StoredDouble(double value) {
#if FLT_EVAL_METHOD != 0
  volatile double stored = value;
  return stored;
#else
  return value;
#endif
}

}  // namespace liftconv
