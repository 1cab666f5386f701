/*
 * Turns the text of lobe files into one shaft and words the result as text lines, JSON, warnings
 * and a drawing. MakeCamshaftRun does the work: it converts the files' lobes in order through
 * ReadOne, then the master's through MasterShaft, and hands both lists to MakeCamshaft. The
 * CamshaftRun methods compute nothing new; they arrange what that run stored. They rely on lobes
 * and shaft.lobes having the same order, because a lobe's index is the link between its source,
 * its figures and the shaft's warnings.
 */
#include "run/CamshaftRun.h"

#include <exception>

#include "plot/CamshaftPlot.h"
#include "run/LobeRun.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

// The lobes of one file as the settings read them: one for each lift column of an export of
// several, or the file's one lobe.
std::vector<std::optional<std::size_t>> ColumnsOf(const RunSettings& settings) {
  // With no or one lift column the list holds a single nullopt, so callers still loop once, and
  // ReadOne leaves the rig's own columns as they are. With columns 2, 3 and 4 they loop three
  // times over the same text.
  if (settings.liftColumns.size() < 2) return {std::nullopt};
  return {settings.liftColumns.begin(), settings.liftColumns.end()};
}

// The conversion's run and the lobe taken from it travel together, since the shaft needs the lobe
// while the run still holds the summary and plot.
struct ReadLobe {
  LobeRun run;
  CardLobe lobe;
};

ReadLobe ReadOne(const std::string& paneText, char decimalSymbol, const std::string& name,
                 std::optional<std::size_t> column, LobeRequest request) {
  // The request is taken by value, so this change of lift column stays with this lobe. The angle
  // column is kept from the rig, which must therefore have columns set whenever a column is
  // passed.
  if (column) request.rig.columns = LiftColumns{request.rig.columns->angle, *column};
  LobeRun run = ConvertLobe(paneText, decimalSymbol, name, request);
  std::optional<CardLobe> lobe = CardLobeOf(run.conversion, request.rig);
  // A lobe of one angle read in columns has no step to give.
  if (!lobe) throw CardError(QuotedName(name) + LobeColumn(column) + " holds one angle: no step");
  return {std::move(run), std::move(*lobe)};
}

std::vector<CardLobe> MasterShaft(const std::string& name, const std::string& paneText,
                                  char decimalSymbol, const LobeRequest& request,
                                  const RunSettings& settings, std::size_t lobes) {
  // The master's lobes are read with the same request and columns as the shaft's, so place i in
  // one list answers to place i in the other.
  std::vector<CardLobe> master;
  try {
    for (const std::optional<std::size_t> column : ColumnsOf(settings))
      master.push_back(ReadOne(paneText, decimalSymbol, name, column, request).lobe);
  } catch (const std::exception&) {
    // Whatever went wrong, a CardError from ReadOne included, leaves here as the master's failure
    // with the original kept inside. As this type derives from LobeFileFailure, a caller that
    // tells the two apart must catch it first.
    throw MasterShaftFailure(name, std::current_exception());
  }
  // One master lobe stands for every lobe of a shaft of one pattern.
  if (master.size() == 1) master.resize(lobes, master.front());
  // With 8 lobes, one master lobe has become 8 copies by now; a master of several lobes goes on
  // with its own count, unchecked here.
  return master;
}

}  // namespace

std::string CamshaftRun::Title() const {
  // Needs at least one lobe: front() of an empty list is undefined.
  const std::string& first = lobes.front().source.file;
  // A lobe with a column came from an export of several, so its file name already covers the whole
  // shaft.
  if (lobes.front().source.column || lobes.size() == 1) return first;
  return first + " and " + std::to_string(lobes.size() - 1) + " more";
}

std::vector<std::string> CamshaftRun::Lines() const {
  std::vector<ShaftSource> sources;
  for (const ShaftLobeRun& lobe : lobes) sources.push_back(lobe.source);
  std::vector<std::string> lines = CamshaftFileLines(sources);
  for (std::string& line : CamshaftLines(shaft)) lines.push_back(std::move(line));
  return lines;
}

PlotLayout CamshaftRun::Drawing() const {
  std::vector<CardLobe> values;
  for (const ShaftLobeRun& lobe : lobes) values.push_back(lobe.lobe);
  return LayOutCamshaftPlot(shaft, values, Title());
}

std::vector<ShaftWarningLine> CamshaftRun::Warnings() const {
  std::vector<ShaftWarningLine> warnings;
  for (std::size_t i = 0; i < lobes.size(); ++i) {
    // The lobe's own messages do not name it, so the title goes in front; the shaft's messages
    // below are passed on as they stand.
    const std::string title = LobeTitle(i, shaft.lobes[i].name) + ": ";
    for (const LiftWarning& w : lobes[i].summary.warnings)
      warnings.push_back({i, w.line, title + w.message});
    // Picking the shaft's warnings by lobe index groups them after that lobe's own. The scan
    // repeats for each lobe, which keeps their order within a lobe.
    for (const ShaftWarning& w : shaft.warnings)
      if (w.lobe == i) warnings.push_back({i, std::nullopt, w.message});
  }
  return warnings;
}

std::vector<std::string> CamshaftRun::WarningText() const {
  std::vector<std::string> lines;
  for (const ShaftWarningLine& w : Warnings()) {
    const ShaftSource& source = lobes[w.lobe].source;
    const std::string file = QuotedName(source.file);
    // A warning with a line points to file and line and leaves the column out; one without a line
    // names the column instead, if the lobe has one.
    lines.push_back(
        (w.line ? file + ":" + std::to_string(*w.line) : file + LobeColumn(source.column)) +
        ": warning: " + w.message);
  }
  return lines;
}

FigureJson CamshaftRun::Json() const {
  // A lobe without a column gets a default-made value, so the key is present in each entry.
  const auto column = [](const ShaftSource& s) {
    return s.column ? FigureJson(*s.column) : FigureJson();
  };
  FigureJson files = FigureJson::array();
  for (const ShaftLobeRun& lobe : lobes)
    files.push_back({{"file", JsonText(lobe.source.file)}, {"column", column(lobe.source)}});
  FigureJson warnings = FigureJson::array();
  for (const ShaftWarningLine& w : Warnings()) {
    const ShaftSource& source = lobes[w.lobe].source;
    // Lobes are counted from 0 inside and from 1 for the reader: index 2 is written as lobe 3.
    warnings.push_back({{"file", JsonText(source.file)},
                        {"column", column(source)},
                        {"lobe", w.lobe + 1},
                        {"line", w.line ? FigureJson(*w.line) : FigureJson()},
                        {"message", w.message}});
  }
  return {{"lobes", std::move(files)},
          {"camshaft", CamshaftJson(shaft)},
          {"warnings", std::move(warnings)}};
}

CamshaftRun MakeCamshaftRun(std::span<const std::string> files, const LobeText& text,
                            const std::optional<std::string>& masterText, char decimalSymbol,
                            const RunSettings& settings, bool lobePlots) {
  // Figures are switched on because the summary is dereferenced below without a check.
  LobeRequest request{settings.summary, settings.rig, true, lobePlots, {}};
  request.summary.warnLongS96 = false;  // a camshaft writes no table
  request.rig.master.reset();           // the shaft holds each lobe against its master itself
  request.rig.maxDeviation.reset();
  CamshaftRun run;
  std::vector<CardLobe> lobes;
  for (std::size_t f = 0; f < files.size(); ++f) {
    std::string paneText;
    // The text is fetched once per file, outside the column loop, so an export of several lobes is
    // not read again for each column.
    try {
      paneText = text(f);
    } catch (const std::exception&) {
      throw LobeFileFailure(files[f], std::current_exception());
    }
    for (const std::optional<std::size_t> column : ColumnsOf(settings)) {
      ReadLobe read;
      try {
        read = ReadOne(paneText, decimalSymbol, files[f], column, request);
      } catch (const CardError&) {
        // This handler stands ahead of the general one so that a refused lobe, such as one with a
        // single angle, reaches the caller as a CardError and not wrapped as a file failure.
        throw;
      } catch (const std::exception&) {
        throw LobeFileFailure(files[f], std::current_exception());
      }
      // The lobe is copied here and moved into the plain list just after; swapping the two steps
      // would store a moved-from lobe in the run.
      run.lobes.push_back(
          {{files[f], column}, std::move(*read.run.summary), read.lobe, std::move(read.run.plot)});
      lobes.push_back(std::move(read.lobe));
    }
  }
  // Read after the files, since a single master lobe is repeated to the final lobe count. The list
  // stays empty without a master text; with one, settings.reference must be set, as it supplies
  // the name.
  std::vector<CardLobe> master;
  if (masterText) {
    master = MasterShaft(*settings.reference, *masterText, decimalSymbol, request, settings,
                         lobes.size());
  }
  CamshaftOptions options;
  options.card = settings.cardOptions;
  options.names = settings.lobeNames;
  options.firingOrder = settings.firingOrder;
  options.phases = settings.phases;
  options.phaseTolerance = settings.phaseTolerance;
  // Taken from the settings, because the request's copy of this limit was cleared above.
  options.maxDeviation = settings.rig.maxDeviation;
  run.shaft = MakeCamshaft(lobes, options, master);
  return run;
}

}  // namespace liftconv
