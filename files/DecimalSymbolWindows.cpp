#include <windows.h>

#include "files/DecimalSymbol.h"
#include "files/WideNames.h"

namespace liftconv {

char UserDecimalSymbol() {
  constexpr char DefaultSymbol = '.';
  // LOCALE_SDECIMAL allows up to three characters plus the terminator.
  wchar_t symbol[4] = {};
  if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 4) == 0)
    return DefaultSymbol;
  // Lines are read byte by byte, so a symbol of several bytes in UTF-8 cannot match.
  const std::string bytes = Utf8FromWide(symbol);
  return bytes.size() == 1 ? bytes[0] : DefaultSymbol;
}

}  // namespace liftconv
