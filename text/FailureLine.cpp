#include "text/FailureLine.h"

#include "core/Errors.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

constexpr std::string_view CutMark = "...";

// The quoted part of a message (from its first to its last apostrophe) cut to QuotedLineLimit
// characters: a bad line of megabytes is not worth a screenful.
std::string CutQuotedLine(const std::string& message) {
  const std::size_t open = message.find('\'');
  const std::size_t close = message.rfind('\'');
  if (open == std::string::npos || close <= open + 1 + QuotedLineLimit) return message;
  return message.substr(0, open + 1 + QuotedLineLimit) + std::string(CutMark) +
         message.substr(close);
}

}  // namespace

std::string FailureLine(std::string_view fileName, const std::exception& failure) {
  std::string line = QuotedName(fileName);
  if (const std::optional<std::size_t> number = FailureLineNumber(failure)) {
    line += ':';
    line += std::to_string(*number);
  }
  line += ": ";
  const std::string message = FailureMessage(failure);
  // The window's messages that end in a file's name: the name quoted as FILE is.
  for (const std::string_view lead : {"Cannot open file ", "Cannot create file "}) {
    if ((dynamic_cast<const EFOpenError*>(&failure) != nullptr ||
         dynamic_cast<const EFCreateError*>(&failure) != nullptr) &&
        message.starts_with(lead)) {
      return line + std::string(lead) + QuotedName(std::string_view(message).substr(lead.size()));
    }
  }
  return line + TerminalText(CutQuotedLine(message));
}

std::optional<std::size_t> FailureLineNumber(const std::exception& failure) {
  const auto* own = dynamic_cast<const Exception*>(&failure);
  if (own == nullptr || own->LineIndex() == Exception::NoLine) return std::nullopt;
  return static_cast<std::size_t>(own->LineIndex()) + 1;
}

}  // namespace liftconv
