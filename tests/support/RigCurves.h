#pragma once
// Lift curves as a rig measures them and as a designer draws them, for the tests of noise,
// specks, resampling and master lobes: a cosine lobe, seeded white noise, lift file text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace liftconv::testing {

// A cosine lobe: zero lift outside `duration` degrees centred at `centre`, `lift` at the centre;
// line i + 1 at i * degreesPerLine.
inline std::vector<double> CosineLobe(std::size_t lines, double degreesPerLine, double lift = 10,
                                      double centre = 180, double duration = 240) {
  std::vector<double> values(lines);
  for (std::size_t i = 0; i < lines; ++i) {
    const double x = (static_cast<double>(i) * degreesPerLine - (centre - duration / 2)) / duration;
    values[i] = x < 0 || x > 1 ? 0.0 : lift * (1 - std::cos(2 * std::numbers::pi * x)) / 2;
  }
  return values;
}

// White noise of the given level added to every value, the same on every machine: Box-Muller
// over mt19937_64, whose outputs the standard fixes (its normal_distribution it does not).
inline std::vector<double> WithNoise(std::vector<double> values, double level, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  const auto uniform = [&random] {
    return (static_cast<double>(random() >> 11) + 0.5) / 9007199254740992.0;  // (0, 1)
  };
  for (double& v : values) {
    v += level * std::sqrt(-2 * std::log(uniform())) * std::cos(2 * std::numbers::pi * uniform());
  }
  return values;
}

// The values rounded to `decimals`, as a rig's readout gives them.
inline std::vector<double> Rounded(std::vector<double> values, int decimals) {
  const double scale = std::pow(10.0, decimals);
  for (double& v : values) v = std::round(v * scale) / scale;
  return values;
}

// The values as the lines of a lift file, with `decimals` decimals and LF endings.
inline std::string LiftFileText(const std::vector<double>& values, int decimals = 4) {
  std::string text;
  for (const double v : values) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f\n", decimals, v);
    text.append(buffer, static_cast<std::size_t>(length));
  }
  return text;
}

// The measured example: 900 lines at 0.4 degrees, noise 0.002, read to 4 decimals, and a speck
// of +0.08 on line 301 when asked.
inline std::vector<double> MeasuredLobe(std::uint64_t seed, bool speck) {
  std::vector<double> values = WithNoise(CosineLobe(900, 0.4), 0.002, seed);
  if (speck) values[300] += 0.08;
  return Rounded(values, 4);
}

// A file of tests/data as a pane holds it: its lines joined by CR LF.
inline std::string DataPaneText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text;
  for (std::string line; std::getline(in, line);) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

}  // namespace liftconv::testing
