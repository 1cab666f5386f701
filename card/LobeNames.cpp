/*
 * Reads comma-separated lobe names and firing orders, and turns names back into text for titles
 * and messages. Both parsers split with Fields, read digits with CylinderNumber and throw
 * CamshaftError at the first entry they refuse. Nothing is kept between calls.
 */
#include "card/LobeNames.h"

#include <charconv>

#include "text/ShownText.h"

namespace liftconv {
namespace {

constexpr const char* NameRule = ": a cylinder from 1 and i or e, as 2i";

// Gaps are kept: empty text gives one empty field and "1i," gives two, so the parsers can refuse
// them. The views point into the caller's text.
std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t comma = text.find(',');
    fields.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    text.remove_prefix(comma + 1);
  }
}

// A cylinder's number: digits only, from 1; none otherwise (a sign, a blank, too many digits).
std::optional<std::size_t> CylinderNumber(std::string_view digits) {
  std::size_t number = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, failure] = std::from_chars(digits.data(), end, number);
  // Reaching the end matters: "2x" parses as 2 but stops at the x, so it is refused. "02" passes
  // as 2.
  if (digits.empty() || failure != std::errc() || stop != end || number == 0) return std::nullopt;
  return number;
}

std::string Quoted(std::string_view text) {
  return "'" + TerminalText(text) + "'";
}

}  // namespace

std::vector<LobeName> ParseLobeNames(std::string_view text) {
  std::vector<LobeName> names;
  for (const std::string_view field : Fields(text)) {
    if (field.empty()) throw CamshaftError(std::string("an empty lobe's name") + NameRule);
    const char valve = field.back();
    // The last character is the valve and the rest the number: "12e" gives 12 and e, while "i"
    // leaves no digits and is refused.
    const std::optional<std::size_t> cylinder = CylinderNumber(field.substr(0, field.size() - 1));
    if (!cylinder || (valve != 'i' && valve != 'e'))
      throw CamshaftError(Quoted(field) + " is not a lobe's name" + NameRule);
    names.push_back({*cylinder, valve == 'i' ? Valve::Intake : Valve::Exhaust});
  }
  return names;
}

std::vector<std::size_t> ParseFiringOrder(std::string_view text) {
  std::vector<std::size_t> order;
  for (const std::string_view field : Fields(text)) {
    const std::optional<std::size_t> cylinder = CylinderNumber(field);
    if (!cylinder) throw CamshaftError(Quoted(field) + " is not a cylinder's number");
    order.push_back(*cylinder);
  }
  const std::size_t count = order.size();
  const std::string rule =
      ": a firing order holds each cylinder from 1 to " + std::to_string(count) + " once";
  // N entries, each from 1 to N and none twice, must include every cylinder, so no separate test
  // for a missing one is needed.
  std::vector<bool> seen(count, false);
  for (const std::size_t cylinder : order) {
    // The range test comes before the lookup, as seen has just count places.
    if (cylinder > count) {
      throw CamshaftError("cylinder " + std::to_string(cylinder) + " is not one of " +
                          std::to_string(count) + rule);
    }
    if (seen[cylinder - 1])
      throw CamshaftError("cylinder " + std::to_string(cylinder) + " comes twice" + rule);
    seen[cylinder - 1] = true;
  }
  return order;
}

std::string LobeNameText(const LobeName& name) {
  return std::to_string(name.cylinder) + (name.valve == Valve::Intake ? "i" : "e");
}

std::string LobeTitle(std::size_t index, const std::optional<LobeName>& name) {
  const std::string title = "lobe " + std::to_string(index + 1);
  return name ? title + " (" + LobeNameText(*name) + ")" : title;
}

}  // namespace liftconv
