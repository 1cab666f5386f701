// Arbitrary pairs of lobes for the cam card. The oracle: the card is refused exactly when a lobe
// does not reach a height or does not come back down from it (walked out from the peak here
// afresh), or the steps differ; and on every card made, IVO + IVC + 180 and EVO + EVC + 180 are
// each lobe's duration at that height, found here from its crossings, and the overlap is
// IVO + EVC, or none where that is below zero.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "card/CamCard.h"

namespace liftconv {
namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Every number here is a few bits of a byte over a power of two, so the card's sums are exact up
// to the rounding of the crossings' fractions and of the sums themselves: a dozen roundings of
// numbers no larger than `scale`, each within 2^-53 of it. A part in a trillion of the scale is
// far above that and far below the smallest real fault, a step's fraction of a degree.
bool Near(double a, double b, double scale) {
  return std::fabs(a - b) <= 1e-12 * scale;
}

// Where a flank crosses the height, in cam degrees: walking out from the peak, the first value at
// or below it, placed between it and the value before by how far each lies from the height. A
// turn's walk runs on round the turn; others stop at the end of the values.
std::optional<double> CrossingAngle(const CardLobe& lobe, double height, bool closing) {
  const auto n = static_cast<std::ptrdiff_t>(lobe.values.size());
  const auto peak = static_cast<std::ptrdiff_t>(lobe.peakIndex);
  const std::ptrdiff_t last = lobe.turn ? n - 1 : (closing ? n - 1 - peak : peak);
  for (std::ptrdiff_t k = 1; k <= last; ++k) {
    const std::ptrdiff_t at = closing ? peak + k : peak - k;
    const std::ptrdiff_t before = closing ? at - 1 : at + 1;
    const double value = lobe.values[static_cast<std::size_t>(((at % n) + n) % n)];
    const double previous = lobe.values[static_cast<std::size_t>(((before % n) + n) % n)];
    if (value <= height) {
      const double fraction = (previous - height) / (previous - value);
      const double place = static_cast<double>(before) + (closing ? fraction : -fraction);
      return lobe.firstAngle + place * lobe.step;
    }
  }
  return std::nullopt;
}

// The lobe's duration at a height in crank degrees; none where it has no events there.
std::optional<double> Duration(const CardLobe& lobe, double height) {
  if (!(lobe.values[lobe.peakIndex] > height)) return std::nullopt;
  const std::optional<double> opening = CrossingAngle(lobe, height, false);
  const std::optional<double> closing = CrossingAngle(lobe, height, true);
  if (!opening || !closing) return std::nullopt;
  return 2 * (*closing - *opening);
}

// Bytes taken one at a time, zero once they run out.
struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  unsigned Next() { return at < size ? data[at++] : 0u; }
};

CardLobe LobeOf(Bytes& bytes, std::size_t count, double step, bool turn) {
  CardLobe lobe;
  lobe.step = step;
  lobe.turn = turn;
  lobe.firstAngle = (static_cast<double>(bytes.Next()) - 128) / 4;
  for (std::size_t i = 0; i < count; ++i)
    lobe.values.push_back((static_cast<double>(bytes.Next()) - 16) / 8);
  // The last of equal largest values, as a lobe's peak is found.
  for (std::size_t i = 0; i < count; ++i) {
    if (lobe.values[i] >= lobe.values[lobe.peakIndex]) lobe.peakIndex = i;
  }
  return lobe;
}

}  // namespace
}  // namespace liftconv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace liftconv;
  Bytes bytes{data, size};
  // A byte of choices, then the options, then the two lobes: the intake's share of the rest
  // given by a byte, each lobe a first angle and its values.
  const unsigned choices = bytes.Next();
  constexpr double Steps[] = {0.25, 0.5, 1, 2};
  const double step = Steps[(choices >> 3) & 3];
  const double exhaustStep = (choices & 0x20) != 0 ? step * 2 : step;
  CardOptions options;
  const unsigned heights = bytes.Next() % 4;
  for (unsigned i = 0; i < heights; ++i)
    options.checkingHeights.push_back(static_cast<double>(bytes.Next()) / 8);
  options.rockerRatio = 1 + static_cast<double>(bytes.Next()) / 64;
  options.lash = static_cast<double>(bytes.Next()) / 256;
  const unsigned centreline = bytes.Next();
  if ((choices & 4) != 0) options.intakeCentreline = (static_cast<double>(centreline) - 64) / 2;
  const unsigned share = bytes.Next();
  if (bytes.size - bytes.at < 4) return 0;
  const std::size_t rest = bytes.size - bytes.at - 2;  // less the two first angles
  const std::size_t intakeCount = std::clamp<std::size_t>(rest * share / 256, 1, rest - 1);
  const CardLobe intake = LobeOf(bytes, intakeCount, step, (choices & 1) != 0);
  const CardLobe exhaust = LobeOf(bytes, rest - intakeCount, exhaustStep, (choices & 2) != 0);

  std::vector<double> all{0};
  all.insert(all.end(), options.checkingHeights.begin(), options.checkingHeights.end());
  bool hasCard = exhaustStep == step;
  std::vector<double> intakeDurations;
  std::vector<double> exhaustDurations;
  for (const double height : all) {
    const std::optional<double> in = Duration(intake, height);
    const std::optional<double> ex = Duration(exhaust, height);
    if (!in || !ex) hasCard = false;
    intakeDurations.push_back(in.value_or(0));
    exhaustDurations.push_back(ex.value_or(0));
  }

  // A lash that takes up a lobe's whole valve lift leaves no card.
  for (const CardLobe* lobe : {&intake, &exhaust}) {
    if (options.lash >= lobe->values[lobe->peakIndex] * options.rockerRatio) hasCard = false;
  }

  CamCard card;
  try {
    card = MakeCamCard(intake, exhaust, options);
  } catch (const CardError& e) {
    Check(!hasCard && *e.what() != '\0');
    return 0;
  }
  Check(hasCard);
  Check(card.heights == all);
  Check(card.intake.events.size() == all.size() && card.exhaust.events.size() == all.size());
  Check(card.overlap.size() == all.size());
  const double reach = 2 * (std::fabs(intake.firstAngle) + std::fabs(exhaust.firstAngle) +
                            static_cast<double>(intake.values.size() + exhaust.values.size()) *
                                std::max(step, exhaustStep)) +
                       std::fabs(card.icl) + std::fabs(card.ecl) + 360;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const LobeEvents& in = card.intake.events[i];
    const LobeEvents& ex = card.exhaust.events[i];
    Check(Near(in.opens + in.closes + 180, intakeDurations[i], reach));
    Check(Near(ex.opens + ex.closes + 180, exhaustDurations[i], reach));
    Check(Near(in.duration, intakeDurations[i], reach));
    Check(Near(ex.duration, exhaustDurations[i], reach));
    const double overlap = in.opens + ex.closes;
    Check(overlap < 0 ? !card.overlap[i].has_value()
                      : card.overlap[i].has_value() && *card.overlap[i] == overlap);
  }
  // The centrelines: the intake's as given, or straight up at the separation.
  Check(card.lsa >= 0 && card.lsa <= 180);
  Check(card.icl == options.intakeCentreline.value_or(card.lsa));
  Check(card.ecl == 2 * card.lsa - card.icl);
  return 0;
}
