#include "files/DecimalSymbol.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace liftconv {

char UserDecimalSymbol() {
  constexpr char DefaultSymbol = '.';
  // A locale object of its own, so that the process's locale (and printf's point) stay as they are.
  const locale_t userLocale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (userLocale == static_cast<locale_t>(nullptr)) return DefaultSymbol;
  const char* radix = nl_langinfo_l(RADIXCHAR, userLocale);
  // Lines are read byte by byte, so a symbol of several bytes (e.g. U+066B in UTF-8) cannot match.
  const char symbol = radix != nullptr && std::strlen(radix) == 1 ? radix[0] : DefaultSymbol;
  freelocale(userLocale);
  return symbol;
}

}  // namespace liftconv
