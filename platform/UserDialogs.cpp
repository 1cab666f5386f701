#include "platform/UserDialogs.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QScreen>
#include <QTreeView>

#include "platform/internal/ErrorBox.h"

namespace liftconv {
namespace {

// Characters of a long message that the box shows from its start and from its end. Qt takes
// minutes to lay out a label of megabytes (a line of 10 MB quoted in full), and no screen shows it.
constexpr qsizetype ShownMessageHalf = 480;
constexpr char16_t Ellipsis = u'\u2026';

// The longest run without a blank that the box shows unbroken. Qt's box wraps only between
// words, and a longer run (a line of 600 letters quoted in a message) made it as wide as the
// screen and pushed it past the screen's edge.
constexpr qsizetype LongestUnbrokenRun = 40;
constexpr char16_t ZeroWidthSpace = u'\u200B';

// A zero-width space after every LongestUnbrokenRun characters of a run without white space:
// a place where the line may break, invisible where it does not.
QString BreakableRuns(const QString& text) {
  QString shown;
  shown.reserve(text.size() + text.size() / LongestUnbrokenRun);
  qsizetype run = 0;
  for (const QChar c : text) {
    if (c.isSpace()) {
      run = 0;
    } else if (run == LongestUnbrokenRun) {
      shown += QChar(ZeroWidthSpace);
      run = 1;
    } else {
      ++run;
    }
    shown += c;
  }
  return shown;
}

QString ShownMessage(QString text) {
  if (text.size() > 2 * ShownMessageHalf + 1)
    text = text.left(ShownMessageHalf) + QChar(Ellipsis) + text.right(ShownMessageHalf);
  return BreakableRuns(text);
}

// Qt places a message box by its size before the box lays out its text, then grows it to the
// right and down: over a window near the screen's edge a long message ran off the screen. Each
// time the box is shown or resized it is moved back inside its screen's free area.
class KeepInsideScreen final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
      auto* window = static_cast<QWidget*>(watched);
      if (const QScreen* screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        const QRect frame = window->frameGeometry();
        const int left =
            std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
        const int top =
            std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
        if (left != frame.left() || top != frame.top()) window->move(left, top);
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

// Qt's dialog greys out its accept button while its list holds a stale selection: typing the
// full path of a file inside the folder it shows leaves that folder selected too, and the file
// could be neither opened nor reported. The button stays enabled; the dialog's own accept still
// opens a folder instead of returning it, and the load reports a file that cannot be read.
class AcceptAlwaysEnabled final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange) {
      auto* button = static_cast<QWidget*>(watched);
      if (!button->isEnabled()) button->setEnabled(true);
    }
    return QObject::eventFilter(watched, event);
  }
};

// Room for a column's widest usual text, with the view's margins around it.
constexpr int ColumnPadding = 24;

// Qt sizes the dialog and its columns for short texts: dates showed as "16 Dec…:37:04" and the
// type "plain text document" as "pla…ent". Each column gets the width of the longest text it
// usually shows in the user's locale, and the dialog grows by what they gained.
void WidenColumns(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (view == nullptr) return;
  const QFontMetrics metrics = view->fontMetrics();
  const QLocale locale = QLocale::system();
  const auto widest = [&](const QStringList& texts) {
    int width = 0;
    for (const QString& text : texts) width = std::max(width, metrics.horizontalAdvance(text));
    return width + ColumnPadding;
  };
  QStringList sizes;
  for (const qint64 bytes : {qint64{999}, qint64{1023} * 1000, qint64{1023} * 1000 * 1000})
    sizes << locale.formattedDataSize(bytes);
  const QMimeDatabase mime;
  const QStringList types{mime.mimeTypeForName(QStringLiteral("text/plain")).comment(),
                          mime.mimeTypeForName(QStringLiteral("inode/directory")).comment(),
                          QFileDialog::tr("%1 File").arg(QStringLiteral("S96"))};
  QStringList dates;
  for (int month = 1; month <= 12; ++month)
    dates << locale.toString(QDateTime(QDate(2000, month, 28), QTime(20, 58, 58)),
                             QLocale::ShortFormat);

  QHeaderView* header = view->header();
  int gained = 0;
  const int wanted[] = {widest(sizes), widest(types), widest(dates)};
  for (int column = 1; column <= 3 && column < header->count(); ++column) {
    const int width = wanted[column - 1];
    if (header->sectionSize(column) >= width) continue;
    gained += width - header->sectionSize(column);
    header->resizeSection(column, width);
  }
  const QScreen* screen = dialog.screen();
  const int room =
      screen != nullptr ? screen->availableGeometry().width() : dialog.width() + gained;
  dialog.resize(std::min(dialog.width() + gained, room), dialog.height());
}

class QtUserDialogs final : public UserDialogs {
 public:
  std::optional<std::string> ShowFileDialog(const FileDialogRequest& request) override {
    QFileDialog dialog(QApplication::activeWindow());
    ConfigureFileDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen.front()).toStdString();
  }

  void ShowErrorBox(const std::string& caption, const std::string& text) override {
    QMessageBox box(QApplication::activeWindow());
    ConfigureErrorBox(box, caption, text);
    box.exec();
  }
};

QtUserDialogs qtDialogs;
UserDialogs* installed = nullptr;

}  // namespace

UserDialogs& CurrentUserDialogs() {
  return installed != nullptr ? *installed : qtDialogs;
}

void SetUserDialogs(UserDialogs* dialogs) {
  installed = dialogs;
}

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
  const bool open = request.Kind == FileDialogKind::Open;
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // AnyFile for both: the open dialog takes a typed name of a missing file, and the load then
  // reports it; ExistingFile would refuse it in the dialog.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails |
                    QFileDialog::DontUseNativeDialog);
  dialog.setDefaultSuffix(QString());
  if (!request.Filter.empty()) dialog.setNameFilter(QString::fromStdString(request.Filter));
  if (!request.FileName.empty())
    dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(request.FileName)));

  if (auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
    for (QAbstractButton* button : buttons->buttons()) {
      if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole) continue;
      button->installEventFilter(new AcceptAlwaysEnabled(&dialog));
      button->setEnabled(true);
    }
  }
  WidenColumns(dialog);
}

void ConfigureErrorBox(QMessageBox& box, const std::string& caption, const std::string& text) {
  box.setIcon(QMessageBox::Critical);
  box.setWindowTitle(MessageToQString(caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(ShownMessage(MessageToQString(text)));
  box.setStandardButtons(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.installEventFilter(new KeepInsideScreen(&box));
}

}  // namespace liftconv
