/*
 * Turns a file's results into text for the caller to print: lines prefixed with the file's name,
 * or a single JSON object. Nothing here writes to a stream or keeps state. The JSON keys appear in
 * the order they are added, since ordered_json keeps insertion order.
 */
#include "cli/CurveOutput.h"

#include <optional>

#include "cam/CamFigures.h"
#include "core/Errors.h"
#include "curve/Figures.h"
#include "text/FailureLine.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

using Json = nlohmann::ordered_json;

// Indent -1 keeps the object on one line, and non-ASCII text stays as UTF-8. With `replace`,
// invalid UTF-8 becomes U+FFFD; the default handler would throw.
std::string Dump(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::vector<std::string> WarningLines(std::string_view fileName, const LiftSummary& summary) {
  std::vector<std::string> lines;
  const std::string name = QuotedName(fileName);
  for (const LiftWarning& w : summary.warnings) {
    lines.push_back(name + ":" + std::to_string(w.line) + ": warning: " + w.message);
  }
  return lines;
}

std::string DecimalCommaNote(std::string_view fileName, std::size_t line) {
  return QuotedName(fileName) + ":" + std::to_string(line) +
         ": note: a comma read as the decimal symbol (fields split by semicolons or tabs; "
         "--decimal-symbol sets it)";
}

std::vector<std::string> FigureLines(std::string_view fileName, const LiftSummary& summary) {
  std::vector<std::string> lines;
  const std::string name = QuotedName(fileName);
  for (const std::string& figure : DescribeFigures(summary)) lines.push_back(name + ": " + figure);
  return lines;
}

std::vector<std::string> CamFigureLines(std::string_view fileName, const CamShape& shape) {
  std::vector<std::string> lines;
  const std::string name = QuotedName(fileName);
  for (const std::string& figure : DescribeCam(shape)) lines.push_back(name + ": " + figure);
  return lines;
}

std::string JsonConverted(std::string_view fileName, const FileConversion& conversion) {
  Json j = {{"file", JsonText(fileName)},
            {"outcome", conversion.tablesWritten ? "converted" : "checked"}};
  // Without a summary the keys "figures" and "warnings" are left out altogether; with one that has
  // no warnings, "warnings" is [].
  if (conversion.summary) {
    j["figures"] = FiguresJson(*conversion.summary);
    // Set after "figures", whose assignment replaces the whole value and would drop "cam".
    if (conversion.cam) j["figures"]["cam"] = CamJson(*conversion.cam);
    Json warnings = Json::array();
    for (const LiftWarning& w : conversion.summary->warnings) {
      warnings.push_back({{"line", w.line}, {"message", w.message}});
    }
    j["warnings"] = std::move(warnings);
  }
  // Starting from an array makes a conversion without outputs print [] and not null.
  Json outputs = Json::array();
  for (const WrittenOutput& output : conversion.outputs) outputs.push_back(JsonText(output.name));
  j["outputs"] = std::move(outputs);
  return Dump(j);
}

std::string JsonFailed(std::string_view fileName, const std::exception& failure) {
  const std::optional<std::size_t> line = FailureLineNumber(failure);
  // "line" is null when the failure has no line number, so the key is present either way.
  const Json j = {
      {"file", JsonText(fileName)},
      {"outcome", "failed"},
      {"error",
       {{"line", line ? Json(*line) : Json(nullptr)},
        {"message", JsonText(FailureMessage(failure))}}},
  };
  return Dump(j);
}

}  // namespace liftconv
