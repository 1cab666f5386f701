/*
 * Passes the name of a file dropped on one window to a handler. The filter looks at the events of
 * whatever objects it is installed on, lets through all but drags within its own window whose
 * first item is a local file, accepts those, and calls the handler on the drop alone.
 */
#include "platform/internal/FileDrops.h"

#include <optional>
#include <utility>

#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QMimeData>
#include <QObject>
#include <QUrl>
#include <QWidget>

#include "platform/Forms.h"
#include "platform/internal/EventEdge.h"

namespace liftconv {
namespace {

class FileDropFilter final : public QObject {
 public:
  FileDropFilter(QWidget& window, std::function<void(const std::string&)> handler)
      : window_(window), handler_(std::move(handler)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
      return QObject::eventFilter(watched, event);
    const auto* widget = qobject_cast<QWidget*>(watched);
    // Enter and move events derive from QDropEvent too, so the cast holds for all three types.
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<std::string> file = DroppedFile(drop->mimeData());
    if (widget == nullptr || widget->window() != &window_ || !file)
      return QObject::eventFilter(watched, event);
    // Copy tells the source to keep its file, even if it proposed a move.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
      RunAtEventEdge([&] {
        ShowBusyUntilEventEnds();
        handler_(*file);
      });
    }
    // The event stops here, so the pane under the pointer does not handle the drop as well.
    return true;
  }

 private:
  // The first of the dragged names when it is a local file; the others are left alone, as the
  // window holds one file at a time.
  static std::optional<std::string> DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return std::nullopt;
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return std::nullopt;
    return QFile::encodeName(url.toLocalFile()).toStdString();
  }

  QWidget& window_;
  std::function<void(const std::string&)> handler_;
};

}  // namespace

std::unique_ptr<QObject> MakeFileDropFilter(QWidget& window,
                                            std::function<void(const std::string&)> handler) {
  return std::make_unique<FileDropFilter>(window, std::move(handler));
}

}  // namespace liftconv
