#include "platform/FormatSettings.h"

#include <QLocale>

namespace liftconv {
namespace {

constexpr char DefaultSeparator = '.';
constexpr char16_t Latin1Last = 0xFF;

char currentSeparator = DefaultSeparator;

}  // namespace

char DecimalSeparator() {
  return currentSeparator;
}

void SetDecimalSeparator(char symbol) {
  currentSeparator = symbol;
}

char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  if (point.isEmpty() || point.front().unicode() > Latin1Last) return DefaultSeparator;
  return static_cast<char>(static_cast<unsigned char>(point.front().unicode()));
}

}  // namespace liftconv
