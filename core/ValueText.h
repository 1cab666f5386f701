#pragma once
// The text of one lift value, read and written exactly as the tool has always done it: every
// intermediate step in 80-bit extended arithmetic, rounded to nearest with ties to even, so that
// the same line gives the same double and the same written text on every machine.

#include <span>
#include <string>
#include <string_view>

namespace liftconv {

// One input line to a double. Accepted: blanks (spaces only), an optional sign, digits with an
// optional decimal symbol (at least one of the two), an optional exponent ("e" or "E", an
// optional sign, any digits), blanks.
//   "1.5" -> 1.5        "  12.5  " -> 12.5     "." -> 0.0       "-0" -> -0.0
//   "1e"  -> 1.0        ".e5" -> 0.0           "1e-400" -> 0.0  "14.40950723" -> read via extended
// Fails with EConvertError "'TEXT' is not a valid floating point value" (TEXT exactly as given)
// for anything else, also for a value beyond the extended range ("1e4999", "1e5000"), and with
// EOverflow "Floating point overflow" beyond the double range ("1e400", "1e0500").
double ParseLiftValue(std::string_view text, char decimalSymbol = '.');

// A double to its one written form: fixed notation, exactly ten decimals, "." as the point, "-"
// whenever the sign bit is set.
//   1.5 -> "1.5000000000"   -0.0 -> "-0.0000000000"   -1e-12 -> "-0.0000000000"
//   the double of "18.03240813695" -> "18.0324081370" (the extended product lands on the tie)
// Values of 1e8 and above (or -1e7 and below) get a longer text with every digit exact.
std::string FormatLiftValue(double value);

// FormatLiftValue(value) appended to out, for building whole tables without a string per line.
void AppendLiftValue(std::string& out, double value);

// Each value's FormatLiftValue text followed by the line break (CR LF), appended to out: the
// value lines of a table.
void AppendLiftValueLines(std::string& out, std::span<const double> values);

}  // namespace liftconv
