// The page's engine: one lift file's bytes in, its three tables, figures, warnings and plot out,
// exactly as `liftconv` converts and names them; and an intake's and an exhaust's bytes in, their
// cam card out, as `liftconv --card` makes it. Runs inside the page's worker; bound to
// JavaScript with embind.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "card/CamCard.h"
#include "core/Errors.h"
#include "core/LiftTexts.h"
#include "core/PaneConversion.h"
#include "core/ValueText.h"
#include "curve/Figures.h"
#include "curve/LiftSummary.h"
#include "curve/RigSummary.h"
#include "names/Names.h"
#include "plot/CardPlot.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotSvg.h"
#include "plot/RigPlot.h"
#include "rig/RigColumns.h"
#include "rig/RigConversion.h"
#include "rig/RigTurn.h"
#include "settings/RigSettings.h"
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

// The bytes of a Uint8Array, copied in one piece: embind's own conversion to std::string copies
// them one at a time in a JavaScript loop.
std::string BytesOf(const val& array) {
  std::string bytes(array["length"].as<std::size_t>(), '\0');
  val(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<unsigned char*>(bytes.data())))
      .call<void>("set", array);
  return bytes;
}

val Strings(const std::vector<std::string>& lines) {
  val array = val::array();
  for (const std::string& line : lines) array.call<void>("push", Bytes(line));
  return array;
}

// The rig's settings as the page's form gives them, in text: `columns`, `scale`,
// `degreesPerLine`, `resampleStep`,
// `smoothWindow` (sent only with `motion`) and `maxDeviation` a field's text or absent,
// `checkingHeights` an array of texts, `turn`, `zeroBase` and `motion` booleans (and
// `crankDegrees`, which the page has no field for yet), `masterName` the
// master's name when one is chosen and `master` its bytes (null: it could not be read). Checked by
// the rig's rules, and refused in the page's words (RefusalText).
struct PageRig {
  SummaryOptions summary;
  RigRequest rig;
  std::optional<std::string> masterBytes;
  std::optional<LiftColumns> exhaustColumns;  // a card's one export (ANGLE,INTAKE,EXHAUST)
};

std::optional<std::string> OptionalText(const val& settings, const char* key) {
  const val v = settings[key];
  if (!v.isString()) return std::nullopt;
  return v.as<std::string>();
}

// A refused setting as the page tells it, with its field's label:
//   "Degrees per line: a number above zero is needed, not '0'"
std::string RefusalText(const RigSettingError& refusal) {
  const auto label = [&] {
    switch (refusal.Field()) {
      case RigField::CheckingHeight:
        return "Checking heights";
      case RigField::DegreesPerLine:
        return "Degrees per line";
      case RigField::Tolerance:
        return "Tolerance";
      case RigField::ResampleStep:
        return "Resample every";
      case RigField::SmoothWindow:
        return "Smoothed over";
      case RigField::MaxDeviation:
        return "Largest deviation allowed";
      case RigField::Scale:
        return "Scale";
      case RigField::Columns:
        return "Columns";
      case RigField::RockerRatio:
        return "Rocker ratio";
      case RigField::Lash:
        return "Lash";
      case RigField::IntakeCentreline:
        return "Intake centreline";
    }
    return "A setting";
  }();
  const std::string given = ", not '" + refusal.Text() + "'";
  // The page asks for points, so any refused window is told as the want of them.
  if (refusal.Field() == RigField::SmoothWindow)
    return std::string(label) + ": an odd number of points (1, 3, 5, ...) is needed" + given;
  switch (refusal.Rule()) {
    case RigRule::Number:
      return std::string(label) + ": a number is needed" + given;
    case RigRule::AboveZero:
      return std::string(label) + ": a number above zero is needed" + given;
    case RigRule::NotBelowZero:
      return std::string(label) + ": a number not below zero is needed" + given;
    case RigRule::OddWindow:
      return std::string(label) + ": an odd number of points (1, 3, 5, ...) is needed" + given;
    case RigRule::NeedsDegrees:
      return std::string(label) + ": needs the degrees per line, as the step is in degrees";
    case RigRule::NeedsMaster:
      return std::string(label) + ": needs a master lobe to deviate from";
    case RigRule::ColumnPair:
      return std::string(label) + ": two different column numbers from 1 are needed, as in 1,2" +
             given;
    case RigRule::ColumnTriple:
      return std::string(label) +
             ": three different column numbers from 1 are needed, as in 1,2,3" + given;
    case RigRule::NotWithColumns:
      return std::string(label) + ": not with columns, whose angles give the step";
  }
  return std::string(label) + ": " + refusal.what();
}

// The page's refusal of a setting: its message as the failure.
class PageRefusal : public Exception {
 public:
  using Exception::Exception;
};

PageRig ReadRig(const val& settings, bool card = false) {
  PageRig page;
  if (settings.isUndefined() || settings.isNull()) return page;
  RigSettings given;
  given.degreesPerLine = OptionalText(settings, "degreesPerLine");
  const val heights = settings["checkingHeights"];
  if (heights.isArray()) {
    for (const val& height : emscripten::vecFromJSArray<val>(heights))
      given.checkingHeights.push_back(height.as<std::string>());
  }
  given.columns = OptionalText(settings, "columns");
  given.turn = settings["turn"].isTrue();
  given.crankDegrees = settings["crankDegrees"].isTrue();
  given.scale = OptionalText(settings, "scale");
  given.zeroBase = settings["zeroBase"].isTrue();
  given.resampleStep = OptionalText(settings, "resampleStep");
  given.motion = settings["motion"].isTrue();
  given.smoothWindow = OptionalText(settings, "smoothWindow");
  given.maxDeviation = OptionalText(settings, "maxDeviation");
  given.master = settings["masterName"].isString();
  given.card = card;
  try {
    CheckedRig checked = CheckRig(given);
    page.summary = std::move(checked.summary);
    page.rig = std::move(checked.rig);
    page.exhaustColumns = checked.exhaustColumns;
  } catch (const RigSettingError& refusal) {
    throw PageRefusal(RefusalText(refusal));
  }
  if (given.master) {
    page.rig.masterName = settings["masterName"].as<std::string>();
    const val bytes = settings["master"];
    if (!bytes.isUndefined() && !bytes.isNull()) page.masterBytes = BytesOf(bytes);
  }
  return page;
}

// The master read as liftconv reads --reference: its lines with the decimal symbol given,
// resampled as the files are. Fails as MasterFromText does.
void LoadMaster(PageRig& page, char decimalSymbol) {
  if (!page.masterBytes) return;
  page.rig.master = MasterFromText(MakePaneText(*page.masterBytes), decimalSymbol,
                                   page.summary.degreesPerLine, page.rig);
}

// The pane text on the rig's road, its failures told with the page's field that mends them.
RigConversion ConvertPageText(std::string_view paneText, char decimalSymbol,
                              const SummaryOptions& summary, const RigRequest& rig) {
  try {
    return ConvertRigText(paneText, decimalSymbol, summary.degreesPerLine, rig);
  } catch (const UnevenAnglesError& failure) {
    throw Exception(std::string(failure.what()) + ": fill in Resample every (--resample)");
  } catch (const TurnError& failure) {
    std::string mend;
    if (failure.Reason() == TurnError::Why::NotEveryDegree && rig.resampleStep != 1.0)
      mend = ": resample every 1 degree (--resample 1)";
    if (failure.Reason() == TurnError::Why::MoreThanATurn && !rig.crankDegrees)
      mend = ": if the angles are crank degrees, read them so (--crank-degrees)";
    throw Exception(std::string("Whole turn: ") + failure.what() + mend);
  } catch (const CurveSpanError& failure) {
    throw Exception(std::string("Degrees per line: ") + failure.what());
  } catch (const ScaleError& failure) {
    throw Exception(std::string("Scale: ") + failure.what());
  }
}

void SetFailure(val& result, std::string_view fileName, const std::exception& failure) {
  result.set("failure", Bytes(FailureMessage(failure)));
  result.set("failureLine", Bytes(FailureLine(fileName, failure)));
  result.set("line", static_cast<double>(FailureLineNumber(failure).value_or(0)));
}

// The pane text's length, and as much of its start as the page shows: the whole text would be
// copied out of the engine only to be cut there.
void SetPaneText(val& result, std::string_view paneText, std::size_t shownBytes) {
  result.set("paneTextLength", static_cast<double>(paneText.size()));
  result.set("paneTextStart", Bytes(paneText.substr(0, shownBytes)));
}

// One file: `fileBytes` as read from disk (a Uint8Array), `fileName` without folders,
// `decimalSymbol` one character, `settings` the rig's (ReadRig; undefined for none), `shownBytes`
// the most of the pane text that the page shows. The result holds `paneTextLength` and
// `paneTextStart` (SetPaneText), and either `outputs` (three names), `tables` (three byte arrays in
// the same order; the closing side a view of the S96 table's bytes, of which it is a run),
// `figures`, `warnings` ({line, message}), `plot` (an <svg> element), the peak and, held against a
// master, `largestDeviation` (its text with ten decimals), or `failure` (the message as the window
// shows it), `failureLine` (as the command line prints it) and `line` (from 1, 0 when no line is at
// fault); and, asked for no columns, `columnsOffered` ("1,2") when the file's lines hold two
// numbers (OfferedColumns). Texts that people read come as UTF-8 bytes, as the file's quoted lines
// need not be UTF-8.
val ConvertLiftBytes(const val& fileBytes, const std::string& fileName,
                     const std::string& decimalSymbol, const val& settings, double shownBytes) {
  val result = val::object();
  const std::string paneText = MakePaneText(BytesOf(fileBytes));
  SetPaneText(result, paneText, static_cast<std::size_t>(shownBytes));
  try {
    if (decimalSymbol.size() != 1) throw Exception("the decimal symbol must be one character");
    // The window's pane takes no more; the command line has no limit.
    if (paneText.size() > PaneCapacity) throw EInvalidOperation("Text exceeds memo capacity");
    PageRig page = ReadRig(settings);
    LoadMaster(page, decimalSymbol[0]);
    // A file whose lines hold two numbers offers its columns, while none are asked for.
    if (!page.rig.columns) {
      if (const auto offered = OfferedColumns(paneText, decimalSymbol[0])) {
        result.set("columnsOffered",
                   std::to_string(offered->angle) + "," + std::to_string(offered->lift));
      }
    }
    const RigConversion rigConversion =
        ConvertPageText(paneText, decimalSymbol[0], page.summary, page.rig);
    const PaneConversion& conversion = rigConversion.tables;
    const std::string base = DefaultOutputBase(fileName);
    val outputs = val::array();
    for (const std::string& name : OutputNames(base)) outputs.call<void>("push", name);
    result.set("outputs", outputs);
    const auto peakIndex = static_cast<std::ptrdiff_t>(conversion.peakIndex);
    // The closing side is the S96 table's run of the values from the peak on, which only fill
    // lines follow: shown and downloaded from those bytes instead of a copy of them.
    const LiftTexts& texts = conversion.texts;
    const val s96 = Bytes(texts.S96Table);
    const std::size_t closingBegin = ClosingSideInS96(texts, conversion.valueCount, peakIndex);
    const std::size_t closingEnd = closingBegin + texts.ClosingSide.size();
    val tables = val::array();
    tables.call<void>("push", Bytes(texts.OpeningSide));
    tables.call<void>("push", s96.call<val>("subarray", static_cast<double>(closingBegin),
                                            static_cast<double>(closingEnd)));
    tables.call<void>("push", s96);
    result.set("tables", tables);

    const LiftSummary summary = SummarizeRig(rigConversion, page.summary, page.rig);
    result.set("valueCount", static_cast<double>(summary.valueCount));
    result.set("peakPlace", OnPlaceText(summary.peak));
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

// The settings checked before a batch uses them, master lobe and all: `{}`, or a failure as
// ConvertLiftBytes gives one, for every file of the batch, with no file named: "Degrees per line:
// a number is needed, not '0,4'", or "The master lobe cannot be used: " and the master's failure
// line as liftconv's --reference gives it, "master.txt:3: '1,5' is not a valid floating point
// value".
val CheckRigSettings(const std::string& decimalSymbol, const val& settings) {
  val result = val::object();
  std::string message;
  try {
    PageRig page = ReadRig(settings);
    const std::string& masterName = page.rig.masterName;
    try {
      if (!masterName.empty() && !page.masterBytes)
        throw EFOpenError("Cannot open file " + masterName);
      if (decimalSymbol.size() != 1) throw Exception("the decimal symbol must be one character");
      LoadMaster(page, decimalSymbol[0]);
    } catch (const std::exception& failure) {
      message = "The master lobe cannot be used: " + FailureLine(masterName, failure);
    }
  } catch (const PageRefusal& refusal) {
    message = refusal.what();
  }
  if (!message.empty()) {
    SetPaneText(result, "", 0);
    result.set("failure", Bytes(message));
    result.set("failureLine", Bytes(message));
    result.set("line", 0.0);
  }
  return result;
}

// Which two of the batch's files would write the same tables, as liftconv refuses them:
// `outputs` holds each file's first output name (the page writes no folders). `{first, second}`,
// indices into it, or null when none clash.
val ClashingOutputs(const val& outputs) {
  std::vector<std::string> keys;
  for (const std::string& name : emscripten::vecFromJSArray<std::string>(outputs))
    keys.push_back(SameFileKey("./" + name));
  const auto clash = FindOutputClash(keys);
  if (!clash) return val::null();
  val result = val::object();
  result.set("first", static_cast<double>(clash->first));
  result.set("second", static_cast<double>(clash->second));
  return result;
}

// A file that the browser could not read, as ConvertLiftBytes gives a failure:
// "cam.txt: Cannot open file cam.txt".
val UnreadableLiftFile(const std::string& fileName) {
  val result = val::object();
  SetPaneText(result, "", 0);
  SetFailure(result, fileName, EFOpenError("Cannot open file " + fileName));
  return result;
}

// A failure of the card as the page tells it: its message alone.
class CardFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr const char* CardNeedsDegrees =
    "The cam card needs Degrees per line, Columns or Whole turn: its angles are in degrees";

// One lobe of the card on the rig's road, as liftconv --card reads it: converted as one file is,
// its warnings added to `warnings` ({file, line, message}). A file that fails fails the card with
// its line, as the page shows a failed file.
CardLobe PageCardLobe(const std::string& paneText, const std::string& fileName, char decimalSymbol,
                      const PageRig& page, const RigRequest& rig, val& warnings) {
  try {
    const RigConversion conversion = ConvertPageText(paneText, decimalSymbol, page.summary, rig);
    // A card writes no tables, so a long S96 table, or the peak's last line among equal ones,
    // is nothing to warn of.
    SummaryOptions options = page.summary;
    options.warnLongS96 = false;
    options.warnPeakLines = false;
    const LiftSummary summary = SummarizeRig(conversion, options, rig);
    for (const LiftWarning& warning : summary.warnings) {
      val entry = val::object();
      entry.set("file", Bytes(fileName));
      entry.set("line", static_cast<double>(warning.line));
      entry.set("message", Bytes(warning.message));
      warnings.call<void>("push", entry);
    }
    const auto lobe = CardLobeOf(conversion, rig);
    if (!lobe) throw CardFailure(CardNeedsDegrees);
    return *lobe;
  } catch (const CardFailure&) {
    throw;
  } catch (const std::exception& failure) {
    throw CardFailure(FailureLine(fileName, failure));
  }
}

// The text of a card's file: its bytes (null: the browser could not read it) as a pane holds them.
std::string PaneTextOf(const val& bytes, const std::string& fileName) {
  if (bytes.isNull() || bytes.isUndefined())
    throw CardFailure(FailureLine(fileName, EFOpenError("Cannot open file " + fileName)));
  return MakePaneText(BytesOf(bytes));
}

// The cam card of an intake and an exhaust lobe: `intakeBytes` and `exhaustBytes` as read from
// disk (Uint8Arrays; null when the browser could not read the file), their names without
// folders (the exhaust's empty for one export whose columns are ANGLE,INTAKE,EXHAUST),
// `decimalSymbol` one character, and `settings` the rig's as ReadRig takes them, with
// `rockerRatio`, `lash` and `intakeCentreline` texts or absent. The result holds `json` (the card
// as `liftconv --card --json` gives it under "card"), `intakeFile` and `exhaustFile` (one export's
// name for both), `lines` (its text as liftconv --card prints it), `rows` (CardRows), `plot`
// (the drawings' <svg> element), `svg` (the drawings as liftconv --card --plot writes them),
// `warnings` ({file, line, message}) and `outputs` (the text's and the drawings' file names); or
// `failure`: a refused setting in the page's words, a failed file's line, or why the pair has no
// card.
val MakePageCard(const val& intakeBytes, const std::string& intakeName, const val& exhaustBytes,
                 const std::string& exhaustName, const std::string& decimalSymbol,
                 const val& settings) {
  val result = val::object();
  try {
    if (decimalSymbol.size() != 1) throw CardFailure("the decimal symbol must be one character");
    const PageRig page = [&] {
      try {
        return ReadRig(settings, true);
      } catch (const PageRefusal& refusal) {
        throw CardFailure(refusal.what());
      }
    }();
    const CardOptions options = [&] {
      CardSettings given;
      given.rockerRatio = OptionalText(settings, "rockerRatio");
      given.lash = OptionalText(settings, "lash");
      given.intakeCentreline = OptionalText(settings, "intakeCentreline");
      try {
        return CheckCard(given, page.summary);
      } catch (const RigSettingError& refusal) {
        throw CardFailure(RefusalText(refusal));
      }
    }();
    if (!page.summary.degreesPerLine && !page.rig.columns && !page.rig.turn)
      throw CardFailure(CardNeedsDegrees);
    const bool oneExport = exhaustName.empty();
    if (oneExport && !page.exhaustColumns) {
      throw CardFailure(
          "Choose the exhaust file, or set Columns to ANGLE,INTAKE,EXHAUST for one export");
    }
    if (!oneExport && page.exhaustColumns) {
      throw CardFailure(
          "Columns: ANGLE,INTAKE,EXHAUST are for one export that holds both lobes, not for two "
          "files");
    }
    val warnings = val::array();
    const std::string intakeText = PaneTextOf(intakeBytes, intakeName);
    const CardLobe intake =
        PageCardLobe(intakeText, intakeName, decimalSymbol[0], page, page.rig, warnings);
    RigRequest exhaustRig = page.rig;
    if (page.exhaustColumns) exhaustRig.columns = page.exhaustColumns;
    const std::string exhaustFile = oneExport ? intakeName : exhaustName;
    const CardLobe exhaust =
        PageCardLobe(oneExport ? intakeText : PaneTextOf(exhaustBytes, exhaustName), exhaustFile,
                     decimalSymbol[0], page, exhaustRig, warnings);
    const CamCard card = [&] {
      try {
        return MakeCamCard(intake, exhaust, options);
      } catch (const CardError& failure) {
        throw CardFailure(failure.what());
      }
    }();
    for (const CardWarning& warning : card.warnings) {
      val entry = val::object();
      entry.set("file", Bytes(warning.intake ? intakeName : exhaustFile));
      entry.set("line", static_cast<double>(warning.line));
      entry.set("message", Bytes(warning.message));
      warnings.call<void>("push", entry);
    }
    result.set("json", CardJson(card).dump());
    result.set("intakeFile", Bytes(intakeName));
    result.set("exhaustFile", Bytes(exhaustFile));
    // The text as liftconv --card prints it: the files named, then the table.
    const auto liftColumn = [&](const std::optional<LiftColumns>& columns) {
      return oneExport && columns ? std::optional<std::size_t>(columns->lift) : std::nullopt;
    };
    std::vector<std::string> lines = CardFileLines(
        intakeName, exhaustFile, liftColumn(page.rig.columns), liftColumn(page.exhaustColumns));
    for (std::string& line : CardLines(card)) lines.push_back(std::move(line));
    result.set("lines", Strings(lines));
    // The drawings name each lobe as liftconv --card --plot does: one export's by its columns.
    const auto drawnName = [&](const std::string& name, const std::optional<LiftColumns>& columns) {
      return oneExport && columns ? name + " (column " + std::to_string(columns->lift) + ")" : name;
    };
    const PlotLayout drawings =
        LayOutCardPlot(card, intake, exhaust, drawnName(intakeName, page.rig.columns),
                       drawnName(exhaustFile, page.exhaustColumns));
    result.set("plot", Bytes(PlotSvgElement(drawings, "card")));
    result.set("svg", Bytes(PlotSvgDocument(drawings)));
    val rows = val::array();
    for (const CardRow& row : CardRows(card))
      rows.call<void>("push", Strings(std::vector<std::string>(row.begin(), row.end())));
    result.set("rows", rows);
    result.set("warnings", warnings);
    const std::string base = DefaultOutputBase(intakeName) + "-card";
    val outputs = val::array();
    outputs.call<void>("push", Bytes(base + ".txt"));
    outputs.call<void>("push", Bytes(base + ".svg"));
    result.set("outputs", outputs);
  } catch (const CardFailure& failure) {
    result.set("failure", Bytes(failure.what()));
  } catch (const std::exception& failure) {
    result.set("failure", Bytes(FailureMessage(failure)));
  }
  return result;
}

}  // namespace
}  // namespace liftconv

EMSCRIPTEN_BINDINGS(liftconv) {
  emscripten::function("convertLiftFile", &liftconv::ConvertLiftBytes);
  emscripten::function("unreadableLiftFile", &liftconv::UnreadableLiftFile);
  emscripten::function("checkRig", &liftconv::CheckRigSettings);
  emscripten::function("clashingOutputs", &liftconv::ClashingOutputs);
  emscripten::function("camCard", &liftconv::MakePageCard);
}
