// The page's engine: one lift file's bytes in, its three tables, figures, warnings and plot out,
// exactly as `liftconv` converts and names them. Runs inside the page's worker; bound to
// JavaScript with embind.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <exception>
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "core/PaneConversion.h"
#include "curve/LiftSummary.h"
#include "files/OutputNames.h"
#include "files/PaneText.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotSvg.h"

namespace liftconv {
namespace {

using emscripten::val;

constexpr std::string_view TextExtension = ".txt";
constexpr std::size_t QuotedLineLimit = 200;  // as the command line cuts a quoted bad line
constexpr std::string_view CutMark = "...";

// The command line's output base for a file name without folders: "cam1.txt" and "cam1.TXT"
// -> "cam1"; "cam1.dat" and ".txt" stay as they are.
std::string OutputBase(std::string_view fileName) {
  if (fileName.size() <= TextExtension.size()) return std::string(fileName);
  const std::string_view stem = fileName.substr(0, fileName.size() - TextExtension.size());
  const std::string_view extension = fileName.substr(stem.size());
  for (std::size_t i = 0; i < extension.size(); ++i) {
    const char c = extension[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != TextExtension[i]) return std::string(fileName);
  }
  return std::string(stem);
}

// The failure as `liftconv` prints it on standard error: "NAME:LINE: message", the quoted line
// cut after 200 characters and control characters as \xNN.
std::string FailureLine(std::string_view fileName, const std::exception& failure) {
  std::string message = FailureMessage(failure);
  const std::size_t open = message.find('\'');
  const std::size_t close = message.rfind('\'');
  if (open != std::string::npos && close > open + 1 + QuotedLineLimit) {
    message = message.substr(0, open + 1 + QuotedLineLimit) + std::string(CutMark) +
              message.substr(close);
  }
  std::string line(fileName);
  const auto* own = dynamic_cast<const Exception*>(&failure);
  if (own != nullptr && own->LineIndex() != Exception::NoLine) {
    line += ':';
    line += std::to_string(own->LineIndex() + 1);
  }
  line += ": ";
  line += message;
  constexpr char Hex[] = "0123456789abcdef";
  std::string escaped;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      escaped += c;
    } else {
      escaped += {'\\', 'x', Hex[byte >> 4], Hex[byte & 0xF]};
    }
  }
  return escaped;
}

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

// One file: `fileBytes` as read from disk, `fileName` without folders, `decimalSymbol` one
// character. The result holds `paneText`, and either `outputs` (three names), `tables` (three
// byte arrays in the same order), `figures`, `warnings` ({line, message}), `plot` (an <svg>
// element) and the peak, or `failure` (the message as the window shows it), `failureLine` (as the
// command line prints it) and `line` (from 1, 0 when no line is at fault). Texts that people read
// come as UTF-8 bytes, as the file's quoted lines need not be UTF-8.
val ConvertLiftFile(const std::string& fileBytes, const std::string& fileName,
                    const std::string& decimalSymbol) {
  val result = val::object();
  const std::string paneText = MakePaneText(fileBytes);
  result.set("paneText", Bytes(paneText));
  try {
    if (decimalSymbol.size() != 1) throw Exception("the decimal symbol must be one character");
    // The window's pane takes no more; the command line has no limit.
    if (paneText.size() > PaneCapacity) throw EInvalidOperation("Text exceeds memo capacity");
    const PaneConversion conversion = ConvertPaneText(paneText, decimalSymbol[0]);
    const std::string base = OutputBase(fileName);
    val outputs = val::array();
    for (const std::string_view suffix : {OpeningSuffix, ClosingSuffix, S96Suffix})
      outputs.call<void>("push", OutputName(base, suffix));
    result.set("outputs", outputs);
    val tables = val::array();
    for (const std::string* table :
         {&conversion.texts.OpeningSide, &conversion.texts.ClosingSide, &conversion.texts.S96Table})
      tables.call<void>("push", Bytes(*table));
    result.set("tables", tables);

    const auto peakIndex = static_cast<std::ptrdiff_t>(conversion.peakIndex);
    const LiftSummary summary = SummarizeLift(conversion.profile, peakIndex);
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
    PlotOptions plot;
    plot.title = fileName;
    result.set("plot", Bytes(PlotSvgElement(LayOutPlot(conversion.profile, peakIndex, plot))));
  } catch (const std::exception& failure) {
    const auto* own = dynamic_cast<const Exception*>(&failure);
    const bool atLine = own != nullptr && own->LineIndex() != Exception::NoLine;
    result.set("failure", Bytes(FailureMessage(failure)));
    result.set("failureLine", Bytes(FailureLine(fileName, failure)));
    result.set("line", atLine ? static_cast<double>(own->LineIndex() + 1) : 0.0);
  }
  return result;
}

}  // namespace
}  // namespace liftconv

EMSCRIPTEN_BINDINGS(liftconv) {
  emscripten::function("convertLiftFile", &liftconv::ConvertLiftFile);
  emscripten::constant("paneCapacity", static_cast<double>(liftconv::PaneCapacity));
}
