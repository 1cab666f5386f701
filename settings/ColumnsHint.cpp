#include "settings/ColumnsHint.h"

#include <string>

namespace liftconv {

void ThrowWithColumnsHint(const Exception& failure, const std::optional<LiftColumns>& offered) {
  // Only a line that is no number: one whose number is out of range is not read as columns.
  const auto* notNumber = dynamic_cast<const EConvertError*>(&failure);
  if (!offered || notNumber == nullptr || failure.LineIndex() == Exception::NoLine) return;
  EConvertError hinted(notNumber->Message() + " (try --columns " + std::to_string(offered->angle) +
                       "," + std::to_string(offered->lift) + ")");
  hinted.SetLineIndex(failure.LineIndex());
  throw hinted;
}

}  // namespace liftconv
