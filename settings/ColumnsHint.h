#pragma once
// A file of columns read as one: the refusal says which columns would read it.

#include <optional>

#include "core/Errors.h"
#include "rig/RigColumns.h"

namespace liftconv {

// A one-column read's refusal of a line that is no number (EConvertError), for a text whose
// lines hold numbers in the columns `offered` (OfferedColumns): thrown again on its line, with the
// columns that would read it after its message. Returns when there is no hint to give, and the
// caller passes the failure on as it is.
//   "'angle,lift' is not a valid floating point value", line 1, {1, 2}
//   -> "'angle,lift' is not a valid floating point value (try --columns 1,2)", line 1
void ThrowWithColumnsHint(const Exception& failure, const std::optional<LiftColumns>& offered);

}  // namespace liftconv
