// Writes the plain plot of the fixed lobe, the bytes that tests/data/plot_no_extras.svg holds.
// Run it to regenerate that file after a change to the plot that is meant, from the source tree:
//   cmake --build build --target plot_golden
//   build/tests/plot/plot_golden > tests/data/plot_no_extras.svg
// and let the diff show what changed.
#include <iostream>

#include "tests/plot/PlotFixtures.h"

int main() {
  std::cout << liftconv::testing::NoExtrasSvg() << std::flush;
  return std::cout.good() ? 0 : 1;
}
