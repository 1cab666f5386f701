/*
 * Ends a message with a full stop where needed, and separately turns message bytes into text.
 */
#include "platform/internal/ErrorBox.h"

#include <QStringDecoder>

namespace liftconv {
namespace {

constexpr unsigned char FullStop = '.';

}  // namespace

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > FullStop) text += '.';
  return text;
}

QString MessageToQString(std::string_view message) {
  const QByteArrayView bytes(message.data(), static_cast<qsizetype>(message.size()));
  // Stateless makes a sequence cut off at the end count as an error, so it reaches the Latin-1
  // fallback.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return QString::fromLatin1(bytes);
}

}  // namespace liftconv
