#include "cli/MasterFile.h"

#include <exception>

#include "files/LiftFile.h"
#include "rig/RigTurn.h"
#include "text/FailureLine.h"

namespace liftconv {

LiftProfile ReadMaster(const std::string& fileName, char decimalSymbol,
                       std::optional<double> degreesPerLine, const RigRequest& request) {
  try {
    return MasterFromText(ReadPaneText(fileName), decimalSymbol, degreesPerLine, request);
  } catch (const ResampleStepError& failure) {
    throw UsageError(std::string("option '--resample': ") + failure.what());
  } catch (const TurnError& failure) {
    throw UsageError("option '--turn': " + FailureLine(fileName, failure));
  } catch (const CurveSpanError& failure) {
    throw UsageError(std::string("option '--degrees-per-line': ") + failure.what());
  } catch (const std::exception& failure) {
    throw UsageError("option '--reference': " + FailureLine(fileName, failure));
  }
}

}  // namespace liftconv
