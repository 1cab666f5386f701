#pragma once
// The settings a person gives, known by key, and a failure that belongs to one of them. The names
// and labels people know a setting by stand in its row of the settings' table
// (settings/SettingTable.h); a failure carries the key, and each program words it with its own
// name for the setting.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace liftconv {

// Every setting of the command line and the page, in the order of the table.
enum class Setting {
  Output,
  OutputDir,
  DecimalSymbol,
  Quiet,
  Check,
  Json,
  Plot,
  Report,
  CheckingHeight,
  DegreesPerLine,
  Tolerance,
  Columns,
  Turn,
  Scale,
  ZeroBase,
  Resample,
  Motion,
  Smooth,
  Reference,
  MaxDeviation,
  CamBaseCircle,
  CamFollower,
  ToFollower,
  Contour,
  WheelRadius,
  Correct,
  Ground,
  Gain,
  MaxCorrection,
  Card,
  RockerRatio,
  Lash,
  IntakeCentreline,
  Camshaft,
  Lobes,
  FiringOrder,
  Phases,
  PhaseTolerance,
  Completion,
  Help,
  Version,
};

// Another setting that mends a failure: its value (none: the setting's argument, as STEP), and
// the settings it goes with.
//   {Resample, "1", {DegreesPerLine, Columns}} -> "add --resample 1 (with --degrees-per-line or
//   --columns)"
struct SettingMend {
  Setting setting;
  std::string value;
  std::vector<Setting> alongside;
};

// A file that cannot be converted as a setting asks: what() says what failed, and the program
// puts its own name for the setting before it, and the mend after it.
//   Resample, "a step of 5 degrees is larger than the curve (4 degrees)"
class SettingFault : public std::invalid_argument {
 public:
  SettingFault(Setting setting, const std::string& what, std::optional<SettingMend> mend = {})
      : std::invalid_argument(what), setting_(setting), mend_(std::move(mend)) {}
  Setting Of() const { return setting_; }
  const std::optional<SettingMend>& Mend() const { return mend_; }

 private:
  Setting setting_;
  std::optional<SettingMend> mend_;
};

}  // namespace liftconv
