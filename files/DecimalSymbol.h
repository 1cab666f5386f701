#pragma once
// The user's decimal symbol, the one outside setting that changes how lift values are read.

namespace liftconv {

// The decimal symbol of the user's numeric locale (LC_ALL, then LC_NUMERIC, then LANG), or "."
// where none is set, the locale is unknown, or its symbol is not one single byte.
//   LC_ALL=de_DE.UTF-8 -> ','     LC_ALL=C -> '.'     LANG=xx_bogus -> '.'
// Reads the environment on every call and changes no locale of the process. On Windows: the
// user's own symbol (GetLocaleInfoEx, LOCALE_SDECIMAL), by the same one-byte rule.
char UserDecimalSymbol();

}  // namespace liftconv
