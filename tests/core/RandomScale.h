#pragma once
// How much the seeded random tests cut their counts: by LIFTCONV_RANDOM_SCALE when set (the
// cross stage runs them under emulation with 4), and by 4 under AddressSanitizer.

#include <cstdlib>
#include <string>

#include "tests/support/AddressSanitizer.h"

namespace liftconv::testing {

inline int RandomScale() {
#ifdef LIFTCONV_ADDRESS_SANITIZER
  int scale = 4;
#else
  int scale = 1;
#endif
  if (const char* text = std::getenv("LIFTCONV_RANDOM_SCALE")) {
    const int parsed = std::atoi(text);
    if (parsed > 0) scale *= parsed;
  }
  return scale;
}

// count cut by the scale, at least one.
inline int Scaled(int count) {
  const int scaled = count / RandomScale();
  return scaled > 0 ? scaled : 1;
}

}  // namespace liftconv::testing
