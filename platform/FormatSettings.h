#pragma once
// The user's decimal symbol as the conversion reads it: taken from the user's locale
// (UserDecimalSymbol, the one source the converter uses too) when the application starts and
// again whenever the system announces a locale change.

namespace liftconv {

// The symbol now in force; "." until the application reads the locale.
char DecimalSeparator();
void SetDecimalSeparator(char symbol);

}  // namespace liftconv
