#include "cli/CliOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace liftconv {
namespace {

// "--name=value" -> "value" when `argument` is that long option with a value attached.
std::optional<std::string> AttachedValue(std::string_view argument, std::string_view name) {
  if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
    return std::string(argument.substr(name.size() + 1));
  }
  return std::nullopt;
}

char DecimalSymbolOption(const std::string& value) {
  if (value.size() != 1) {
    throw UsageError("the decimal symbol must be one character, not '" + value + "'");
  }
  return value[0];
}

// A number written with a point, whole: "1.5", "-2", "1e-3"; not "1,5", "1.5mm", "inf".
double NumberOption(std::string_view option, const std::string& value) {
  double number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
      !std::isfinite(number)) {
    throw UsageError("option '" + std::string(option) + "' needs a number, not '" + value + "'");
  }
  return number;
}

double PositiveOption(std::string_view option, const std::string& value, bool zeroAllowed) {
  const double number = NumberOption(option, value);
  if (number < 0 || (!zeroAllowed && number == 0)) {
    throw UsageError("option '" + std::string(option) + "' needs a number " +
                     (zeroAllowed ? "not below zero" : "above zero") + ", not '" + value + "'");
  }
  return number;
}

}  // namespace

CliOptions ParseArguments(std::span<const std::string> arguments) {
  CliOptions options;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The value of an option given apart from it ("-o out"), or a usage error when none follows.
    const auto nextValue = [&](std::string_view option) -> std::string {
      if (i + 1 >= arguments.size()) {
        throw UsageError("option '" + std::string(option) + "' needs a value");
      }
      return arguments[++i];
    };
    if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
      options.files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "-q" || argument == "--quiet") {
      options.quiet = true;
    } else if (argument == "-o" || argument == "--output") {
      options.outputBase = nextValue(argument);
    } else if (argument.starts_with("-o") && !argument.starts_with("--")) {
      options.outputBase = argument.substr(2);
    } else if (auto output = AttachedValue(argument, "--output")) {
      options.outputBase = std::move(*output);
    } else if (argument == "--decimal-symbol") {
      options.decimalSymbol = DecimalSymbolOption(nextValue(argument));
    } else if (auto symbol = AttachedValue(argument, "--decimal-symbol")) {
      options.decimalSymbol = DecimalSymbolOption(*symbol);
    } else if (argument == "--check") {
      options.check = true;
    } else if (argument == "--json") {
      options.json = true;
    } else if (argument == "--plot") {
      options.plot = true;
    } else if (argument == "--report") {
      options.report = nextValue(argument);
    } else if (auto report = AttachedValue(argument, "--report")) {
      options.report = std::move(*report);
    } else if (argument == "--checking-height") {
      options.checkingHeights.push_back(NumberOption(argument, nextValue(argument)));
    } else if (auto height = AttachedValue(argument, "--checking-height")) {
      options.checkingHeights.push_back(NumberOption("--checking-height", *height));
    } else if (argument == "--degrees-per-line") {
      options.degreesPerLine = PositiveOption(argument, nextValue(argument), false);
    } else if (auto degrees = AttachedValue(argument, "--degrees-per-line")) {
      options.degreesPerLine = PositiveOption("--degrees-per-line", *degrees, false);
    } else if (argument == "--tolerance") {
      options.tolerancePercent = PositiveOption(argument, nextValue(argument), true);
    } else if (auto tolerance = AttachedValue(argument, "--tolerance")) {
      options.tolerancePercent = PositiveOption("--tolerance", *tolerance, true);
    } else {
      throw UsageError("unknown option '" + argument + "'");
    }
  }
  if (options.help || options.version) return options;
  if (options.files.empty()) throw UsageError("no lift file given");
  if (options.outputBase && options.files.size() > 1) {
    throw UsageError("-o/--output names the outputs of one lift file only");
  }
  if (options.outputBase && options.outputBase->empty()) throw UsageError("-o/--output is empty");
  if (options.check && options.plot) throw UsageError("--check writes no file, so no --plot");
  if (options.report && options.report->empty()) throw UsageError("--report is empty");
  return options;
}

}  // namespace liftconv
