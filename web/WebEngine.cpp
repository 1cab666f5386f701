// The page's engine: one lift file's bytes in, its three tables, figures, warnings and plot out,
// exactly as `liftconv` converts and names them. Runs inside the page's worker; bound to
// JavaScript with embind.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "core/PaneConversion.h"
#include "core/ValueText.h"
#include "curve/Figures.h"
#include "curve/LiftSummary.h"
#include "curve/RigConversion.h"
#include "names/Names.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotSvg.h"
#include "plot/RigPlot.h"
#include "text/FailureLine.h"

namespace liftconv {
namespace {

using emscripten::val;

// A copy of the bytes as a Uint8Array, so that nothing is decoded on the way.
val Bytes(std::string_view bytes) {
  return val::global("Uint8Array")
      .new_(emscripten::typed_memory_view(bytes.size(),
                                          reinterpret_cast<const unsigned char*>(bytes.data())));
}

val Strings(const std::vector<std::string>& lines) {
  val array = val::array();
  for (const std::string& line : lines) array.call<void>("push", Bytes(line));
  return array;
}

// The rig's settings as the page's form gives them, checked there: `degreesPerLine`,
// `resampleStep` and `maxDeviation` numbers above zero or absent, `checkingHeights` an array of
// numbers, `motion` a boolean, `smoothWindow` an odd number of points, `master` the master's bytes
// (absent: none) and `masterName`. Settings the page should have refused fail the file rather
// than reach the conversion.
struct PageRig {
  SummaryOptions summary;
  RigRequest rig;
  std::optional<std::string> masterBytes;
};

std::optional<double> OptionalNumber(const val& settings, const char* key) {
  const val v = settings[key];
  if (!v.isNumber()) return std::nullopt;
  return v.as<double>();
}

PageRig ReadRig(const val& settings) {
  PageRig page;
  if (settings.isUndefined() || settings.isNull()) return page;
  page.summary.degreesPerLine = OptionalNumber(settings, "degreesPerLine");
  const val heights = settings["checkingHeights"];
  if (heights.isArray()) {
    for (const val& height : emscripten::vecFromJSArray<val>(heights))
      page.summary.checkingHeights.push_back(height.as<double>());
  }
  page.rig.resampleStep = OptionalNumber(settings, "resampleStep");
  page.rig.motion = settings["motion"].isTrue();
  if (const auto window = OptionalNumber(settings, "smoothWindow"))
    page.rig.smoothWindow = static_cast<std::size_t>(*window);
  page.rig.maxDeviation = OptionalNumber(settings, "maxDeviation");
  if (!settings["master"].isUndefined() && !settings["master"].isNull()) {
    page.masterBytes = settings["master"].as<std::string>();
    page.rig.masterName = settings["masterName"].as<std::string>();
  }
  if (page.rig.resampleStep && !page.summary.degreesPerLine)
    throw Exception("resampling needs the degrees per line");
  if (page.rig.smoothWindow % 2 == 0) throw Exception("smoothing needs an odd number of points");
  return page;
}

// The master read as liftconv reads --reference: its lines with the decimal symbol given,
// resampled as the files are. Fails as MasterFromText does.
void LoadMaster(PageRig& page, char decimalSymbol) {
  if (!page.masterBytes) return;
  page.rig.master = MasterFromText(MakePaneText(*page.masterBytes), decimalSymbol,
                                   page.summary.degreesPerLine, page.rig);
}

void SetFailure(val& result, std::string_view fileName, const std::exception& failure) {
  result.set("failure", Bytes(FailureMessage(failure)));
  result.set("failureLine", Bytes(FailureLine(fileName, failure)));
  result.set("line", static_cast<double>(FailureLineNumber(failure).value_or(0)));
}

// One file: `fileBytes` as read from disk, `fileName` without folders, `decimalSymbol` one
// character, `settings` the rig's (ReadRig; undefined for none). The result holds `paneText`, and
// either `outputs` (three names), `tables` (three byte arrays in the same order), `figures`,
// `warnings` ({line, message}), `plot` (an <svg> element), the peak and, held against a master,
// `largestDeviation` (its text with ten decimals), or `failure` (the message as the window shows
// it), `failureLine` (as the command line prints it) and `line` (from 1, 0 when no line is at
// fault). Texts that people read come as UTF-8 bytes, as the file's quoted lines need not be UTF-8.
val ConvertLiftFile(const std::string& fileBytes, const std::string& fileName,
                    const std::string& decimalSymbol, const val& settings) {
  val result = val::object();
  const std::string paneText = MakePaneText(fileBytes);
  result.set("paneText", Bytes(paneText));
  try {
    if (decimalSymbol.size() != 1) throw Exception("the decimal symbol must be one character");
    // The window's pane takes no more; the command line has no limit.
    if (paneText.size() > PaneCapacity) throw EInvalidOperation("Text exceeds memo capacity");
    PageRig page = ReadRig(settings);
    LoadMaster(page, decimalSymbol[0]);
    const RigConversion rigConversion =
        ConvertRigText(paneText, decimalSymbol[0], page.summary.degreesPerLine, page.rig);
    const PaneConversion& conversion = rigConversion.tables;
    const std::string base = DefaultOutputBase(fileName);
    val outputs = val::array();
    for (const std::string& name : OutputNames(base)) outputs.call<void>("push", name);
    result.set("outputs", outputs);
    val tables = val::array();
    for (const std::string* table :
         {&conversion.texts.OpeningSide, &conversion.texts.ClosingSide, &conversion.texts.S96Table})
      tables.call<void>("push", Bytes(*table));
    result.set("tables", tables);

    const auto peakIndex = static_cast<std::ptrdiff_t>(conversion.peakIndex);
    const LiftSummary summary = SummarizeRig(rigConversion, page.summary, page.rig);
    result.set("valueCount", static_cast<double>(summary.valueCount));
    result.set("peakLine", static_cast<double>(summary.peakLine));
    result.set("peakText", summary.peakText);
    result.set("figures", Strings(DescribeFigures(summary)));
    val warnings = val::array();
    for (const LiftWarning& warning : summary.warnings) {
      val entry = val::object();
      entry.set("line", static_cast<double>(warning.line));
      entry.set("message", Bytes(warning.message));
      warnings.call<void>("push", entry);
    }
    result.set("warnings", warnings);
    if (summary.master && summary.master->compared)
      result.set("largestDeviation", FormatLiftValue(summary.master->largestDeviation));
    result.set("plot",
               Bytes(PlotSvgElement(LayOutPlot(conversion.profile, peakIndex,
                                               RigPlotOptions(fileName, rigConversion, page.summary,
                                                              page.rig, summary.master)))));
  } catch (const std::exception& failure) {
    SetFailure(result, fileName, failure);
  }
  return result;
}

// The master lobe of the settings checked before a batch uses it: `valueCount`, or `failureLine`
// as liftconv's --reference would give it, without the option: "master.txt:3: '1,5' is not a
// valid floating point value".
val CheckMaster(const std::string& decimalSymbol, const val& settings) {
  val result = val::object();
  std::string masterName;
  try {
    if (decimalSymbol.size() != 1) throw Exception("the decimal symbol must be one character");
    PageRig page = ReadRig(settings);
    masterName = page.rig.masterName;
    LoadMaster(page, decimalSymbol[0]);
    result.set("valueCount", static_cast<double>(page.rig.master ? page.rig.master->size() : 0));
  } catch (const std::exception& failure) {
    result.set("failureLine", Bytes(FailureLine(masterName, failure)));
  }
  return result;
}

// A file that the browser could not read, as ConvertLiftFile gives a failure:
// "cam.txt: Cannot open file cam.txt".
val UnreadableLiftFile(const std::string& fileName) {
  val result = val::object();
  result.set("paneText", val::global("Uint8Array").new_(0));
  SetFailure(result, fileName, EFOpenError("Cannot open file " + fileName));
  return result;
}

}  // namespace
}  // namespace liftconv

EMSCRIPTEN_BINDINGS(liftconv) {
  emscripten::function("convertLiftFile", &liftconv::ConvertLiftFile);
  emscripten::function("unreadableLiftFile", &liftconv::UnreadableLiftFile);
  emscripten::function("checkMaster", &liftconv::CheckMaster);
  emscripten::constant("paneCapacity", static_cast<double>(liftconv::PaneCapacity));
}
