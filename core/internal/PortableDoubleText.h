#pragma once
// The portable answers behind core/DoubleText.h, built on every machine so that they are tested
// against std::to_chars and std::from_chars wherever those exist.

#include <string>
#include <string_view>

namespace liftconv {

std::string PortableShortestDoubleText(double value);
std::string PortableFixedDoubleText(double value, int places);
std::string PortableGeneralDoubleText(double value, int precision);
double PortableReadDoubleText(std::string_view text);

}  // namespace liftconv
