#pragma once
// The user's decimal symbol as the conversion reads it: taken from the user's locale when the
// application starts and again whenever the system announces a locale change.

namespace liftconv {

// The symbol now in force; "." until the application reads the locale.
char DecimalSeparator();
void SetDecimalSeparator(char symbol);

// The first character of the system locale's decimal point when it has an 8-bit (Latin-1) form,
// else ".".   de_DE -> ','    en_GB -> '.'
char SystemDecimalSeparator();

}  // namespace liftconv
