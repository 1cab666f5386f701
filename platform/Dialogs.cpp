#include "platform/Dialogs.h"

#include <optional>

#include "platform/Forms.h"

namespace liftconv {
namespace {

constexpr char EntrySeparator = '|';
constexpr char PatternSeparator = ';';

// The next "|"-separated field of `rest`, removed from it.
std::string_view TakeField(std::string_view& rest) {
  const std::size_t end = rest.find(EntrySeparator);
  const std::string_view field = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return field;
}

}  // namespace

std::string QtFilter(std::string_view filter) {
  std::string result;
  while (!filter.empty()) {
    const std::string_view description = TakeField(filter);
    std::string patterns(TakeField(filter));
    for (char& c : patterns)
      if (c == PatternSeparator) c = ' ';
    if (!result.empty()) result += ";;";
    result.append(description).append(" (").append(patterns).append(")");
  }
  return result;
}

bool TCommonDialog::Execute() {
  const FileDialogRequest request{kind_, QtFilter(Filter), FileName};
  const std::optional<std::string> chosen = CurrentUserDialogs().ShowFileDialog(request);
  if (!chosen) return false;
  FileName = *chosen;
  // What follows a chosen name (a load and conversion, or a save) may take a while.
  ShowBusyUntilEventEnds();
  return true;
}

}  // namespace liftconv
