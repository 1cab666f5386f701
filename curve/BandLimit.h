#pragma once
// A curve kept to its long waves: what a correction takes from a measured error, so that the
// rig's noise, which changes from one line to the next, is not ground into the next lobe.
//
// The waves are the cosines of the discrete cosine transform (DCT-II) over the n lines,
// cos(pi k (j + 1/2) / n) on line j, of wavelength 2 n / k lines: a curve is exactly their sum,
// and they are orthogonal over the lines, so keeping some is a projection. Run again it changes
// nothing, and what it leaves out it never puts back: in a loop that takes the kept waves off a
// table each round, the noise in the waves left out is never taken in, and the noise in the kept
// ones is replaced each round, not added to. A smoothing filter has no such promise (a
// Savitzky-Golay filter's response is negative at some short waves: a loop through it makes
// those grow each round). The cosines' even extension at both ends fits a lobe's error, which
// has no reason to meet itself across the ends.

#include <cstddef>
#include <vector>

namespace liftconv {

// Whether the waves of `shortestWave` lines and longer are every wave of a curve of `lines`
// lines (2 n / shortestWave >= n - 1, or no wave above 0 asked for): then nothing is left out.
//   (360, 2) -> true     (360, 10) -> false     (360, 0) -> true     (1, 10) -> true
bool KeepsEveryWave(std::size_t lines, double shortestWave);

// The curve's waves of `shortestWave` lines and longer (k <= 2 n / shortestWave), summed again;
// the curve as it is where that keeps every wave (KeepsEveryWave: about 2 lines or less, or 0).
//   100 lines of 3 + 2 cos(pi 2 (j + 1/2) / 100) + 0.5 cos(pi 40 (j + 1/2) / 100), shortest 10
//   lines (k <= 20) -> 3 + 2 cos(pi 2 (j + 1/2) / 100)
std::vector<double> BandLimited(const std::vector<double>& values, double shortestWave);

}  // namespace liftconv
