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

#include "cam/ContourFiles.h"
#include "card/CamCard.h"
#include "core/Errors.h"
#include "core/LiftTexts.h"
#include "core/PaneConversion.h"
#include "core/ValueText.h"
#include "curve/Figures.h"
#include "curve/LiftSummary.h"
#include "names/Names.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotSvg.h"
#include "rig/RigColumns.h"
#include "run/CardRun.h"
#include "run/LobeRun.h"
#include "settings/RunSettings.h"
#include "settings/SettingTable.h"
#include "settings/SettingWords.h"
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

// The page's settings: its fields as given, `{key: value}` with each row's JSON key
// (settings/SettingTable.h), turned into the run's by the one composition. A text field's value
// is its text as typed, a switch's a boolean, the master's `{name, bytes}` (bytes null: the
// browser could not read it). The page decides nothing: a field it sends empty is not given.
struct PageSettings {
  RunSettings run;
  std::optional<std::string> masterBytes;
};

// The page's refusal of a setting: its message, with the field's label, as the failure.
class PageRefusal : public Exception {
 public:
  using Exception::Exception;
};

// The failure line of a file's failure in the page's words: a setting that cannot convert the
// file is told by its field's label.
std::string PageFailureLine(const std::string& fileName, const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const SettingFault& fault) {
    return FailureLine(fileName, Exception(LabelWords(WordsOf(fault))));
  } catch (const std::exception& other) {
    return FailureLine(fileName, other);
  }
}

// The fields of the rig's section, and of the card's for a card (which is then given).
PageSettings ReadFields(const val& fields, bool card = false) {
  std::vector<GivenSetting> given;
  if (card) given.push_back({Setting::Card, ""});
  PageSettings page;
  const bool any = !fields.isUndefined() && !fields.isNull();
  for (const SettingRow& row : SettingRows()) {
    const bool asked =
        row.section == PageSection::Rig || (card && row.section == PageSection::Card);
    if (!any || !asked) continue;
    const val value = fields[row.jsonKey];
    if (row.rule == ValueRule::Switch) {
      if (value.isTrue()) given.push_back({row.key, ""});
    } else if (value.isString()) {
      AddFieldText(given, row.key, value.as<std::string>());
    } else if (!value.isUndefined() && !value.isNull() && value["name"].isString()) {
      // A file chosen: its name as given, its bytes as read.
      given.push_back({row.key, value["name"].as<std::string>()});
      const val bytes = value["bytes"];
      if (!bytes.isUndefined() && !bytes.isNull()) page.masterBytes = BytesOf(bytes);
    }
  }
  try {
    page.run = ComposeSettings(given);
  } catch (const SettingRefusal& refusal) {
    throw PageRefusal(LabelWords(refusal.Words()));
  }
  return page;
}

// The master read as liftconv reads --reference (MasterLobe); a master that cannot be used is
// refused with its field's label and its failure line: "Master lobe: master.txt:3: '1,5' is not
// a valid floating point value".
void LoadMaster(PageSettings& page, char decimalSymbol) {
  if (!page.run.reference) return;
  const std::string& name = *page.run.reference;
  try {
    if (!page.masterBytes) throw EFOpenError("Cannot open file " + name);
    page.run.rig.master = MasterLobe(MakePaneText(*page.masterBytes), decimalSymbol, page.run);
  } catch (const std::exception&) {
    throw PageRefusal(LabelWords(
        StatementAbout(Setting::Reference, PageFailureLine(name, std::current_exception()))));
  }
}

// The pane text on the rig's road, with its figures and plot, a setting that cannot convert it
// told by its field's label.
LobeRun ConvertPageText(std::string_view paneText, char decimalSymbol, const std::string& name,
                        const PageSettings& page) {
  try {
    return ConvertLobe(paneText, decimalSymbol, name,
                       LobeRequest{page.run.summary, page.run.rig, true, true, page.run.cam});
  } catch (const SettingFault& fault) {
    throw Exception(LabelWords(WordsOf(fault)));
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
// `decimalSymbol` one character, `fields` the rig's (ReadFields; undefined for none), `shownBytes`
// the most of the pane text that the page shows. The result holds `paneTextLength` and
// `paneTextStart` (SetPaneText), and either `outputs` (three names), `tables` (three byte arrays in
// the same order; the closing side a view of the S96 table's bytes, of which it is a run),
// `figures`, `warnings` ({line, message}), `plot` (an <svg> element), the peak and, held against a
// master, `largestDeviation` (its text with ten decimals), or `failure` (the message as the window
// shows it), `failureLine` (as the command line prints it) and `line` (from 1, 0 when no line is at
// fault); and, asked for no columns, `columnsOffered` ("1,2") when the file's lines hold two
// numbers (OfferedColumns); and, asked for the contour, `contour`: `outputs` (the contour table's
// and the drawing's names) and `files` (their bytes, in the same order). Texts that people read
// come as UTF-8 bytes, as the file's quoted lines need not be UTF-8.
val ConvertLiftBytes(const val& fileBytes, const std::string& fileName,
                     const std::string& decimalSymbol, const val& fields, double shownBytes) {
  val result = val::object();
  std::string paneText;
  try {
    paneText = MakePaneText(BytesOf(fileBytes));
  } catch (const EEncodingError& refusal) {
    SetPaneText(result, "", 0);
    SetFailure(result, fileName, refusal);
    return result;
  }
  SetPaneText(result, paneText, static_cast<std::size_t>(shownBytes));
  try {
    if (decimalSymbol.size() != 1) throw Exception("the decimal symbol must be one character");
    // The window's pane takes no more; the command line has no limit.
    if (paneText.size() > PaneCapacity) throw EInvalidOperation("Text exceeds memo capacity");
    PageSettings page = ReadFields(fields);
    LoadMaster(page, decimalSymbol[0]);
    // A file whose lines hold two numbers offers its columns, while none are asked for.
    if (!page.run.rig.columns) {
      if (const auto offered = OfferedColumns(paneText, decimalSymbol[0])) {
        result.set("columnsOffered",
                   std::to_string(offered->angle) + "," + std::to_string(offered->lift));
      }
    }
    const LobeRun lobe = ConvertPageText(paneText, decimalSymbol[0], fileName, page);
    const PaneConversion& conversion = lobe.conversion.tables;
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

    const LiftSummary& summary = *lobe.summary;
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
    result.set("plot", Bytes(PlotSvgElement(*lobe.plot)));
    // The contour's two files, named and written as liftconv writes them beside the tables.
    if (lobe.cam && page.run.cam.contour) {
      val contour = val::object();
      val names = val::array();
      names.call<void>("push", OutputName(base, ContourTableSuffix));
      names.call<void>("push", OutputName(base, ContourDrawingSuffix));
      contour.set("outputs", names);
      val files = val::array();
      files.call<void>("push", Bytes(ContourCsv(*lobe.cam)));
      files.call<void>("push", Bytes(ContourDxf(*lobe.cam)));
      contour.set("files", files);
      result.set("contour", contour);
    }
  } catch (const std::exception& failure) {
    SetFailure(result, fileName, failure);
  }
  return result;
}

// The settings checked before a batch uses them, master lobe and all: `{}`, or a failure as
// ConvertLiftBytes gives one, for every file of the batch, with no file named: "Degrees per line:
// needs a number, not '0,4'", or "Master lobe: " and the master's failure line as liftconv's
// --reference gives it, "master.txt:3: '1,5' is not a valid floating point value".
val CheckRigSettings(const std::string& decimalSymbol, const val& fields) {
  val result = val::object();
  std::string message;
  try {
    if (decimalSymbol.size() != 1) throw Exception("the decimal symbol must be one character");
    PageSettings page = ReadFields(fields);
    LoadMaster(page, decimalSymbol[0]);
  } catch (const std::exception& refusal) {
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

// The cam card of an intake and an exhaust lobe, as liftconv --card makes it (MakeCard):
// `intakeBytes` and `exhaustBytes` as read from disk (Uint8Arrays; null when the browser could
// not read the file), their names without folders (the exhaust's empty for one export whose
// columns are ANGLE,INTAKE,EXHAUST), `decimalSymbol` one character, and `fields` the rig's and
// the card's (ReadFields). The result holds `json` (the card as `liftconv --card --json` gives it
// under "card"), `intakeFile` and `exhaustFile` (one export's name for both), `lines` (its text
// as liftconv --card prints it), `rows` (CardRows), `plot` (the drawings' <svg> element), `svg`
// (the drawings as liftconv --card --plot writes them), `warnings` ({file, line, message}) and
// `outputs` (the text's and the drawings' file names); or `failure`: a refused setting in the
// page's words, a failed file's line, or why the pair has no card.
val MakePageCard(const val& intakeBytes, const std::string& intakeName, const val& exhaustBytes,
                 const std::string& exhaustName, const std::string& decimalSymbol,
                 const val& fields) {
  val result = val::object();
  try {
    if (decimalSymbol.size() != 1) throw CardFailure("the decimal symbol must be one character");
    std::vector<std::string> files = {intakeName};
    if (!exhaustName.empty()) files.push_back(exhaustName);
    const PageSettings page = [&] {
      try {
        PageSettings read = ReadFields(fields, true);
        CheckFiles(read.run, files, false);
        return read;
      } catch (const SettingRefusal& refusal) {
        throw CardFailure(LabelWords(refusal.Words()));
      } catch (const PageRefusal& refusal) {
        throw CardFailure(refusal.what());
      }
    }();
    const LobeText text = [&](std::size_t file) {
      const val& bytes = file == 0 ? intakeBytes : exhaustBytes;
      if (bytes.isNull() || bytes.isUndefined())
        throw EFOpenError("Cannot open file " + files[file]);
      return MakePaneText(BytesOf(bytes));
    };
    CardRun run;
    try {
      run = MakeCard(files, text, decimalSymbol[0], page.run);
    } catch (const LobeFileFailure& failure) {
      throw CardFailure(PageFailureLine(failure.File(), failure.Failure()));
    } catch (const CardError& failure) {
      throw CardFailure(failure.what());
    }
    result.set("json", CardJson(run.card).dump());
    result.set("intakeFile", Bytes(run.lobes[0].file));
    result.set("exhaustFile", Bytes(run.lobes[1].file));
    result.set("lines", Strings(run.Lines()));
    const PlotLayout drawings = run.Drawings();
    result.set("plot", Bytes(PlotSvgElement(drawings, "card")));
    result.set("svg", Bytes(PlotSvgDocument(drawings)));
    val rows = val::array();
    for (const CardRow& row : CardRows(run.card))
      rows.call<void>("push", Strings(std::vector<std::string>(row.begin(), row.end())));
    result.set("rows", rows);
    val warnings = val::array();
    for (const CardLobeRun& lobe : run.lobes) {
      for (const LiftWarning& warning : lobe.summary.warnings) {
        val entry = val::object();
        entry.set("file", Bytes(lobe.file));
        entry.set("line", static_cast<double>(warning.line));
        entry.set("message", Bytes(warning.message));
        warnings.call<void>("push", entry);
      }
    }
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

// The page's fields, which it asks of the engine to label and send: each row of the table that
// the page asks for, as {key, label, option, argument, section ("rig" or "card"), kind ("switch",
// "text" or "file")}.
val SettingFields() {
  val fields = val::array();
  for (const SettingRow& row : SettingRows()) {
    if (row.section == PageSection::None) continue;
    val field = val::object();
    field.set("key", std::string(row.jsonKey));
    field.set("label", std::string(row.label));
    field.set("option", LongOption(row.key));
    field.set("argument", std::string(row.argument != nullptr ? row.argument : ""));
    field.set("section", std::string(row.section == PageSection::Rig ? "rig" : "card"));
    field.set("kind", std::string(row.rule == ValueRule::Switch ? "switch"
                                  : row.rule == ValueRule::Name ? "file"
                                                                : "text"));
    fields.call<void>("push", field);
  }
  return fields;
}

}  // namespace
}  // namespace liftconv

EMSCRIPTEN_BINDINGS(liftconv) {
  emscripten::function("convertLiftFile", &liftconv::ConvertLiftBytes);
  emscripten::function("unreadableLiftFile", &liftconv::UnreadableLiftFile);
  emscripten::function("checkRig", &liftconv::CheckRigSettings);
  emscripten::function("clashingOutputs", &liftconv::ClashingOutputs);
  emscripten::function("camCard", &liftconv::MakePageCard);
  emscripten::function("settingFields", &liftconv::SettingFields);
}
