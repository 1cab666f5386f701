#include "plot/PlotTicks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/DoubleText.h"
#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

// A tick step of mantissa * 10^exponent, mantissa 1, 2 or 5.
struct TickStep {
  int mantissa = 1;
  int exponent = 0;
  double Value() const { return mantissa * std::pow(10.0, exponent); }
};

// Beyond this many steps from zero a tick's integer would lose exactness: such ranges get their
// two ends as ticks instead.
constexpr double MaxTickIndex = 1e15;
constexpr std::size_t MaxPlainTickText = 12;

// The multiples of a step within [low, high], where a quotient that misses a whole number by a
// rounding error counts as that number: 0.0003 / 0.0001 is 2.9999999999999996.
constexpr double QuotientSlack = 1e-9;
double FirstMultiple(double low, double step) {
  return std::ceil(low / step - QuotientSlack);
}
double LastMultiple(double high, double step) {
  return std::floor(high / step + QuotientSlack);
}
// The multiples just outside, for widening a range to whole steps.
double FirstMultipleBelow(double low, double step) {
  return std::floor(low / step + QuotientSlack);
}
double LastMultipleAbove(double high, double step) {
  return std::ceil(high / step - QuotientSlack);
}

// The smallest step that gives at most maxTicks multiples in [low, high]; never below 1 when
// integerOnly. None for a range so wide (near the double range's ends) that its step or its
// ends would not be finite.
std::optional<TickStep> ChooseStep(double low, double high, int maxTicks, bool integerOnly) {
  maxTicks = std::max(maxTicks, 2);
  const double span = std::max(high - low, std::fabs(high) * 1e-12);
  if (!std::isfinite(span) || span <= 0) return std::nullopt;
  // span / maxTicks can underflow to zero for subnormal spans: take the logarithms apart.
  int exponent = static_cast<int>(std::floor(std::log10(span) - std::log10(maxTicks))) - 1;
  if (integerOnly) exponent = std::max(exponent, 0);
  for (;; ++exponent) {
    for (const int mantissa : {1, 2, 5}) {
      const TickStep step{mantissa, exponent};
      const double value = step.Value();
      if (value == 0 || !std::isfinite(value) ||
          !std::isfinite(LastMultipleAbove(high, value) * value) ||
          !std::isfinite(FirstMultipleBelow(low, value) * value)) {
        return std::nullopt;
      }
      const double count = LastMultiple(high, value) - FirstMultiple(low, value) + 1;
      if (count <= maxTicks) return step;
    }
  }
}

// The two ends as ticks, where no round step fits.
std::vector<RoundTick> EndTicks(double low, double high) {
  std::vector<RoundTick> ticks = {{low, ShortNumber(low)}};
  if (high != low) ticks.push_back({high, ShortNumber(high)});
  return ticks;
}

// index * step as exact decimal text: "0.2", "-1.25", "400000", "0".
std::string TickText(std::int64_t index, TickStep step) {
  std::int64_t digits = index * step.mantissa;
  if (digits == 0) return "0";
  const bool negative = digits < 0;
  std::string text = std::to_string(negative ? -digits : digits);
  if (step.exponent >= 0) {
    text.append(static_cast<std::size_t>(step.exponent), '0');
  } else {
    const auto places = static_cast<std::size_t>(-step.exponent);
    if (text.size() <= places) text.insert(0, places - text.size() + 1, '0');
    text.insert(text.size() - places, 1, '.');
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return negative ? "-" + text : text;
}

double TextValue(const std::string& text) {
  return ReadDoubleText(text);
}

std::vector<RoundTick> TicksWithStep(double low, double high, TickStep step) {
  std::vector<RoundTick> ticks;
  const double value = step.Value();
  const double first = FirstMultiple(low, value), last = LastMultiple(high, value);
  if (std::fabs(first) > MaxTickIndex || std::fabs(last) > MaxTickIndex) {
    return EndTicks(low, high);
  }
  for (auto i = static_cast<std::int64_t>(first); i <= static_cast<std::int64_t>(last); ++i) {
    std::string text = TickText(i, step);
    const double tickValue = TextValue(text);
    // Far from 1, the shortest form: "1e-300", not three hundred zeros.
    if (text.size() > MaxPlainTickText) text = ShortNumber(tickValue);
    ticks.push_back({tickValue, std::move(text)});
  }
  return ticks;
}

}  // namespace

std::vector<RoundTick> RoundTicks(double low, double high, int maxTicks) {
  if (high < low) std::swap(low, high);
  if (high == low) return {{low, ShortNumber(low)}};
  const std::optional<TickStep> step = ChooseStep(low, high, maxTicks, false);
  return step ? TicksWithStep(low, high, *step) : EndTicks(low, high);
}

std::vector<RoundTick> WholeTicks(double low, double high, int maxTicks) {
  const std::optional<TickStep> step = ChooseStep(low, high, maxTicks, true);
  return step ? TicksWithStep(low, high, *step) : EndTicks(low, high);
}

TickAxis RoundAxis(double low, double high, int maxTicks) {
  TickAxis axis{low, high, {}};
  const std::optional<TickStep> step = ChooseStep(axis.low, axis.high, maxTicks, false);
  if (step) {
    axis.low = FirstMultipleBelow(axis.low, step->Value()) * step->Value();
    axis.high = LastMultipleAbove(axis.high, step->Value()) * step->Value();
    axis.ticks = TicksWithStep(axis.low, axis.high, *step);
  } else {
    axis.ticks = EndTicks(axis.low, axis.high);
  }
  return axis;
}

}  // namespace liftconv
