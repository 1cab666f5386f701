// Arbitrary bytes as a lift file: pane text, its lines, the conversion and the three tables.
// The oracle: the shape every table must have for the profile's peak, no table at all for a
// refused input, and the file texts of ConvertPaneText (whole and halved) byte for byte the joined
// tables of ConvertLift, or its very error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "core/LiftTables.h"
#include "core/PaneConversion.h"
#include "core/PaneLines.h"
#include "core/RunBoth.h"
#include "core/ValueText.h"
#include "names/Names.h"

namespace liftconv {
namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The written form: an optional minus, digits, a point, exactly ten digits.
bool IsValueText(std::string_view text) {
  std::size_t i = text.starts_with('-') ? 1 : 0;
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos || point == i || text.size() != point + 11) return false;
  for (; i < text.size(); ++i) {
    if (i != point && (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

// The bytes before the first NUL: a text that starts with a UTF-16 byte order mark is refused.
bool IsUtf16(std::string_view bytes) {
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}

// The bytes that reach the pane: those before the first NUL, less a UTF-8 byte order mark.
std::string_view KeptBytes(std::string_view bytes) {
  std::string_view kept = bytes.substr(0, bytes.find('\0'));
  if (kept.starts_with("\xEF\xBB\xBF")) kept.remove_prefix(3);
  return kept;
}

void CheckPaneText(std::string_view bytes, const std::string& text) {
  Check(!IsUtf16(bytes));
  const std::string_view kept = KeptBytes(bytes);
  std::size_t crs = 0;
  std::size_t lfs = 0;
  for (const char c : kept) {
    crs += c == '\r';
    lfs += c == '\n';
  }
  std::size_t pairs = 0;
  for (std::size_t i = 0; i + 1 < kept.size(); ++i) pairs += kept[i] == '\r' && kept[i + 1] == '\n';
  const std::size_t breaks = crs + lfs - pairs;
  Check(text.size() == kept.size() + breaks * 2 - (crs + lfs));
  Check(text.find('\0') == std::string::npos);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') Check(i + 1 < text.size() && text[i + 1] == '\n');
    if (text[i] == '\n') Check(i > 0 && text[i - 1] == '\r');
  }
}

void CheckTables(const LineList& lines, const LiftTables& tables, char decimalSymbol) {
  const LiftProfile profile = BuildLiftProfile(lines, decimalSymbol);
  const std::optional<std::ptrdiff_t> peak = FindPeak(profile);
  Check(peak.has_value());
  const auto n = static_cast<std::ptrdiff_t>(profile.size());
  const std::ptrdiff_t p = *peak;
  const std::ptrdiff_t tablePeak = p > S96PeakIndex ? p : S96PeakIndex;  // its index in S96
  const std::ptrdiff_t after = n - 1 - p > 180 ? n - 1 - p : 180;
  Check(static_cast<std::ptrdiff_t>(tables.S96Table.size()) == tablePeak + 1 + after);
  Check(static_cast<std::ptrdiff_t>(tables.OpeningSide.size()) == p);
  Check(static_cast<std::ptrdiff_t>(tables.ClosingSide.size()) == n - p);
  const std::string peakText = FormatLiftValue(profile[static_cast<std::size_t>(p)]);
  Check(tables.S96Table[static_cast<std::size_t>(tablePeak)] == peakText);
  Check(tables.ClosingSide.front() == peakText);
  if (p > 0) Check(tables.OpeningSide.front() == peakText);
  for (const LineList* table : {&tables.S96Table, &tables.OpeningSide, &tables.ClosingSide}) {
    for (const std::string& line : *table) Check(IsValueText(line));
  }
}

// The converter's road (pane text straight to file texts) against the window's (lines, Line
// lists, one Add per line): the same bytes, or the same failure at the same line.
struct Refusal {
  std::string message;
  std::ptrdiff_t lineIndex;
};

void CheckPaneConversion(const std::string& text, const std::optional<LiftTables>& tables,
                         const std::optional<Refusal>& refusal, char decimalSymbol) {
  // Whole, and with the work halved as a large file's is (the halves one after the other).
  const RunBoth inOrder = [](const std::function<void()>& first,
                             const std::function<void()>& second) {
    first();
    second();
  };
  for (const bool halved : {false, true}) {
    try {
      const PaneConversion conversion = halved ? ConvertPaneText(text, decimalSymbol, inOrder)
                                               : ConvertPaneText(text, decimalSymbol);
      Check(tables.has_value());
      Check(conversion.texts.S96Table == JoinPaneLines(tables->S96Table));
      Check(conversion.texts.OpeningSide == JoinPaneLines(tables->OpeningSide));
      Check(conversion.texts.ClosingSide == JoinPaneLines(tables->ClosingSide));
      Check(conversion.peakIndex == tables->OpeningSide.size());
      Check(conversion.valueCount == tables->ClosingSide.size() + tables->OpeningSide.size());
    } catch (const Exception& e) {
      Check(refusal.has_value());
      Check(e.Message() == refusal->message && e.LineIndex() == refusal->lineIndex);
    }
  }
}

}  // namespace
}  // namespace liftconv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace liftconv;
  if (size == 0) return 0;
  // The first byte picks the decimal symbol ("," or "."), the rest is the file.
  const char decimalSymbol = data[0] == ',' ? ',' : '.';
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::string text;
  try {
    text = MakePaneText(bytes);
  } catch (const EEncodingError&) {
    Check(IsUtf16(bytes));  // refused for that alone
    return 0;
  }
  CheckPaneText(bytes, text);
  const LineList lines = PaneLines(text);
  const std::string joined = JoinPaneLines(lines);
  Check(joined == (text.empty() || text.ends_with("\r\n") ? text : text + "\r\n"));

  std::optional<LiftTables> tables;
  std::optional<Refusal> refusal;
  try {
    tables = ConvertLift(lines, decimalSymbol);
  } catch (const ELiftDataError& e) {
    // Refused for want of a peak: every line is a number, and none is zero or above.
    Check(!FindPeak(BuildLiftProfile(lines, decimalSymbol)).has_value());
    refusal = Refusal{e.Message(), e.LineIndex()};
  } catch (const Exception& e) {
    // Refused at a line: every line before it is a number, and that line is not.
    const std::ptrdiff_t bad = e.LineIndex();
    Check(bad >= 0 && bad < static_cast<std::ptrdiff_t>(lines.size()));
    const LineList before(lines.begin(), lines.begin() + bad);
    BuildLiftProfile(before, decimalSymbol);
    bool refused = false;
    try {
      ParseLiftValue(lines[static_cast<std::size_t>(bad)], decimalSymbol);
    } catch (const Exception&) {
      refused = true;
    }
    Check(refused);
    refusal = Refusal{e.Message(), e.LineIndex()};
  }
  if (tables) CheckTables(lines, *tables, decimalSymbol);
  CheckPaneConversion(text, tables, refusal, decimalSymbol);
  return 0;
}
