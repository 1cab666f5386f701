// Arbitrary settings as people give them: each line a setting (its first byte, round the table)
// and its text. The oracle: a set that is accepted composes again from the same texts to the
// same settings, and a refusal is a usage refusal worded for the command line and the page,
// never another failure.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/RunSettings.h"
#include "settings/SettingWords.h"

namespace liftconv {
namespace {

constexpr std::size_t SettingCount = static_cast<std::size_t>(Setting::Version) + 1;
constexpr std::size_t MostSettings = 24;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool Same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool Same(const std::optional<double>& a, const std::optional<double>& b) {
  return a.has_value() == b.has_value() && (!a || Same(*a, *b));
}

bool Same(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!Same(a[i], b[i])) return false;
  }
  return true;
}

bool Same(const std::optional<LiftColumns>& a, const std::optional<LiftColumns>& b) {
  return a.has_value() == b.has_value() && (!a || (a->angle == b->angle && a->lift == b->lift));
}

bool Same(const RigRequest& a, const RigRequest& b) {
  return Same(a.columns, b.columns) && a.decimalCommas == b.decimalCommas && a.turn == b.turn &&
         Same(a.scale, b.scale) && a.zeroBase == b.zeroBase &&
         Same(a.resampleStep, b.resampleStep) && a.motion == b.motion &&
         a.smoothWindow == b.smoothWindow && a.master.has_value() == b.master.has_value() &&
         (!a.master || Same(*a.master, *b.master)) && a.masterName == b.masterName &&
         Same(a.maxDeviation, b.maxDeviation) && a.holdTexts == b.holdTexts;
}

bool Same(const RunSettings& a, const RunSettings& b) {
  return a.files == b.files && a.outputBase == b.outputBase && a.outputDir == b.outputDir &&
         a.decimalSymbol == b.decimalSymbol && a.quiet == b.quiet && a.check == b.check &&
         a.json == b.json && a.plot == b.plot && a.report == b.report &&
         Same(a.summary.checkingHeights, b.summary.checkingHeights) &&
         Same(a.summary.degreesPerLine, b.summary.degreesPerLine) &&
         Same(a.summary.monotonyTolerance, b.summary.monotonyTolerance) &&
         a.summary.readValues == b.summary.readValues &&
         a.summary.readLines == b.summary.readLines &&
         a.summary.warnLongS96 == b.summary.warnLongS96 && Same(a.rig, b.rig) &&
         a.reference == b.reference && a.card == b.card &&
         Same(a.cardOptions.checkingHeights, b.cardOptions.checkingHeights) &&
         Same(a.cardOptions.rockerRatio, b.cardOptions.rockerRatio) &&
         Same(a.cardOptions.lash, b.cardOptions.lash) &&
         Same(a.cardOptions.intakeCentreline, b.cardOptions.intakeCentreline) &&
         Same(a.exhaustColumns, b.exhaustColumns) && a.completion == b.completion &&
         a.help == b.help && a.version == b.version;
}

}  // namespace
}  // namespace liftconv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace liftconv;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<GivenSetting> given;
  for (std::size_t start = 0; start < bytes.size() && given.size() < MostSettings;) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    if (!line.empty()) {
      const auto setting = static_cast<Setting>(static_cast<unsigned char>(line[0]) % SettingCount);
      given.push_back({setting, std::string(line.substr(1))});
    }
    start = end + 1;
  }

  std::optional<RunSettings> first;
  std::optional<std::string> refusal;
  try {
    first = ComposeSettings(given);
  } catch (const SettingRefusal& e) {
    // Worded for the command line (what() is its wording, up to a NUL a text may hold, which no
    // argument of a command line can) and for the page.
    const std::string words = OptionWords(e.Words());
    Check(!std::string_view(e.what()).empty());
    Check(words.substr(0, words.find('\0')) == e.what());
    Check(!LabelWords(e.Words()).empty());
    refusal = e.what();
  }
  // The same texts again: the same settings, or the very same refusal.
  try {
    const RunSettings again = ComposeSettings(given);
    Check(first.has_value() && Same(*first, again));
  } catch (const SettingRefusal& e) {
    Check(refusal == std::string(e.what()));
  }
  return 0;
}
