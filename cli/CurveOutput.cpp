#include "cli/CurveOutput.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/Errors.h"
#include "plot/PlotSvg.h"

namespace liftconv {
namespace {

using Json = nlohmann::ordered_json;

Json DurationJson(const LiftDuration& d) {
  Json j = {{"height", d.height}, {"reached", d.reached}};
  if (!d.reached) return j;
  j["first_line"] = d.firstLine;
  j["last_line"] = d.lastLine;
  j["lines"] = d.lines;
  j["centre_line"] = d.centreLine;
  if (d.degrees) {
    j["degrees"] = *d.degrees;
    j["centre_degrees"] = *d.centreDegrees;
  }
  return j;
}

Json FiguresJson(const LiftSummary& s) {
  Json figures = {
      {"values", s.valueCount},
      {"peak_line", s.peakLine},
      {"peak_value", s.peakValue},
      {"peak_text", s.peakText},
      {"s96_lines", s.s96Lines},
      {"s96_leading_zeros", s.s96LeadingZeros},
      {"s96_trailing_zeros", s.s96TrailingZeros},
      {"s96_first_value_row", s.s96FirstValueRow},
      {"s96_last_value_row", s.s96LastValueRow},
      {"degrees_per_line", s.degreesPerLine ? Json(*s.degreesPerLine) : Json(nullptr)},
      {"above_zero", DurationJson(s.aboveZero)},
      {"at_heights", Json::array()},
      {"asymmetry", nullptr},
  };
  for (const LiftDuration& d : s.atHeights) figures["at_heights"].push_back(DurationJson(d));
  if (s.asymmetry.compared) {
    figures["asymmetry"] = {{"offset", s.asymmetry.offset},
                            {"opening_line", s.asymmetry.openingLine},
                            {"closing_line", s.asymmetry.closingLine},
                            {"difference", s.asymmetry.difference}};
  }
  return figures;
}

Json ExtremeJson(const MotionExtreme& e) {
  Json j = {{"value", e.value}, {"line", e.line}};
  if (e.degrees) j["degrees"] = *e.degrees;
  return j;
}

Json OptionalJson(const std::optional<double>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// The rig's figures, each only where its option asked for it.
void AddRigJson(Json& figures, const RigFigures& f) {
  if (f.resampleStep) {
    figures["resampled"] = {
        {"read_lines", f.readLines}, {"values", f.tableValues}, {"step_degrees", *f.resampleStep}};
  }
  if (f.motion) {
    const MotionFigures& m = *f.motion;
    Json areas = Json::array();
    for (const std::optional<double>& a : m.areaAtHeights) areas.push_back(OptionalJson(a));
    figures["motion"] = {
        {"smooth_window", f.smoothWindow},
        {"opening_velocity", ExtremeJson(m.openingVelocity)},
        {"closing_velocity", ExtremeJson(m.closingVelocity)},
        {"positive_acceleration", ExtremeJson(m.positiveAcceleration)},
        {"negative_acceleration", ExtremeJson(m.negativeAcceleration)},
        {"area_above_zero", OptionalJson(m.areaAboveZero)},
        {"area_at_heights", std::move(areas)},
        {"intensity", OptionalJson(m.intensity)},
    };
  }
  if (f.master) {
    const MasterComparison& m = *f.master;
    Json master = {{"file", f.masterName}, {"compared", m.compared}};
    if (m.compared) {
      master["shift_lines"] = m.shift;
      master["shift_degrees"] = OptionalJson(m.shiftDegrees);
      master["compared_lines"] = m.comparedLines;
      master["largest_deviation"] = m.largestDeviation;
      master["largest_line"] = m.largestLine;
      master["largest_degrees"] = OptionalJson(m.largestDegrees);
      master["rms_deviation"] = m.rmsDeviation;
    }
    master["max_deviation"] = OptionalJson(f.maxDeviation);
    figures["master"] = std::move(master);
  }
}

std::string Dump(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string RelativeHref(const std::string& output, const std::string& reportName) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::absolute(reportName, error).parent_path();
  const fs::path target = fs::absolute(output, error);
  const fs::path relative = target.lexically_relative(folder);
  std::string href;
  // Characters with a meaning in a URL are written as %XX; the rest stays for EscapeMarkup.
  for (const char c : (relative.empty() ? target : relative).generic_string()) {
    if (c == '%' || c == '#' || c == '?' || c == ' ' || c == '"' || c == '\\') {
      constexpr const char* Digits = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      href += '%';
      href += Digits[byte >> 4];
      href += Digits[byte & 0xF];
    } else {
      href += c;
    }
  }
  return href;
}

}  // namespace

std::vector<std::string> WarningLines(std::string_view fileName, const LiftSummary& summary) {
  std::vector<std::string> lines;
  for (const LiftWarning& w : summary.warnings) {
    lines.push_back(std::string(fileName) + ":" + std::to_string(w.line) +
                    ": warning: " + w.message);
  }
  return lines;
}

std::vector<std::string> FigureLines(std::string_view fileName, const LiftSummary& summary) {
  std::vector<std::string> lines;
  for (const std::string& figure : DescribeFigures(summary)) {
    lines.push_back(std::string(fileName) + ": " + figure);
  }
  return lines;
}

std::string JsonConverted(std::string_view fileName, const ConversionReport& report) {
  Json j = {{"file", fileName}, {"outcome", report.tablesWritten ? "converted" : "checked"}};
  if (report.summary) {
    j["figures"] = FiguresJson(*report.summary);
    if (report.rig) AddRigJson(j["figures"], *report.rig);
    Json warnings = Json::array();
    for (const LiftWarning& w : report.summary->warnings) {
      warnings.push_back({{"line", w.line}, {"message", w.message}});
    }
    j["warnings"] = std::move(warnings);
  }
  Json outputs = Json::array();
  if (report.tablesWritten) {
    for (const std::string& name : report.outputs) outputs.push_back(name);
  }
  if (report.plotOutput) outputs.push_back(*report.plotOutput);
  j["outputs"] = std::move(outputs);
  return Dump(j);
}

std::string JsonFailed(std::string_view fileName, const std::exception& failure) {
  const auto* own = dynamic_cast<const Exception*>(&failure);
  const bool hasLine = own != nullptr && own->LineIndex() != Exception::NoLine;
  const Json j = {
      {"file", fileName},
      {"outcome", "failed"},
      {"error",
       {{"line", hasLine ? Json(own->LineIndex() + 1) : Json(nullptr)},
        {"message", FailureMessage(failure)}}},
  };
  return Dump(j);
}

ReportFile ReportConverted(const std::string& fileName, const ConversionReport& report,
                           std::size_t index, const std::string& reportName) {
  ReportFile entry;
  entry.file = fileName;
  entry.converted = true;
  if (report.summary) entry.summary = *report.summary;
  if (report.plot) entry.plotSvg = PlotSvgElement(*report.plot, "p" + std::to_string(index + 1));
  if (report.tablesWritten) {
    for (const std::string& name : report.outputs) {
      entry.outputs.push_back({name.substr(name.size() - 3), RelativeHref(name, reportName)});
    }
  }
  if (report.plotOutput)
    entry.outputs.push_back({"SVG", RelativeHref(*report.plotOutput, reportName)});
  return entry;
}

ReportFile ReportFailed(const std::string& fileName, const std::exception& failure) {
  ReportFile entry;
  entry.file = fileName;
  entry.error = FailureLine(fileName, failure);
  return entry;
}

}  // namespace liftconv
