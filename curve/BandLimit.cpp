#include "curve/BandLimit.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace liftconv {
namespace {

// cos(pi m / (2 n)) for any m, from the n + 1 values of a quarter turn: each cosine of the
// transform is one of them, so n cosines are worked out, not n for each wave.
class QuarterCosines {
 public:
  // The last, a quarter turn, is 0 exactly (not cos's 6e-17).
  explicit QuarterCosines(std::size_t n) : n_(n), values_(n + 1, 0.0) {
    for (std::size_t m = 0; m < n; ++m) {
      values_[m] = std::cos(std::numbers::pi * static_cast<double>(m) / static_cast<double>(2 * n));
    }
  }
  double At(std::uint64_t m) const {
    const std::uint64_t n = n_, turn = 4 * n;
    m %= turn;
    if (m > 2 * n) m = turn - m;                                      // cos(-x) = cos(x)
    if (m > n) return -values_[static_cast<std::size_t>(2 * n - m)];  // cos(pi - x) = -cos(x)
    return values_[static_cast<std::size_t>(m)];
  }

 private:
  std::size_t n_;
  std::vector<double> values_;
};

}  // namespace

bool KeepsEveryWave(std::size_t lines, double shortestWave) {
  return lines < 2 || !(shortestWave > 0) ||
         !(2 * static_cast<double>(lines) / shortestWave < static_cast<double>(lines - 1));
}

std::vector<double> BandLimited(const std::vector<double>& values, double shortestWave) {
  const std::size_t n = values.size();
  if (KeepsEveryWave(n, shortestWave)) return values;
  // k = 0 .. floor(2 n / shortestWave), fewer than n - 1
  const auto waves = static_cast<std::size_t>(2 * static_cast<double>(n) / shortestWave) + 1;
  const QuarterCosines cosines(n);
  // Wave k on line j is cos(pi k (2 j + 1) / (2 n)).
  std::vector<double> amplitude(waves, 0.0);
  for (std::size_t k = 0; k < waves; ++k) {
    double sum = 0;
    for (std::size_t j = 0; j < n; ++j) {
      sum += values[j] * cosines.At(static_cast<std::uint64_t>(k) * (2 * j + 1));
    }
    // Each wave's squares sum to n / 2 over the lines, the constant's to n.
    amplitude[k] = sum * (k == 0 ? 1.0 : 2.0) / static_cast<double>(n);
  }
  std::vector<double> limited(n, 0.0);
  for (std::size_t j = 0; j < n; ++j) {
    double sum = 0;
    for (std::size_t k = 0; k < waves; ++k) {
      sum += amplitude[k] * cosines.At(static_cast<std::uint64_t>(k) * (2 * j + 1));
    }
    limited[j] = sum;
  }
  return limited;
}

}  // namespace liftconv
