#include "platform/UserDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include "platform/internal/ErrorBox.h"

namespace liftconv {
namespace {

// Characters of a long message that the box shows from its start and from its end. Qt takes
// minutes to lay out a label of megabytes (a line of 10 MB quoted in full), and no screen shows it.
constexpr qsizetype ShownMessageHalf = 480;
constexpr char16_t Ellipsis = u'\u2026';

QString ShownMessage(QString text) {
  if (text.size() <= 2 * ShownMessageHalf + 1) return text;
  return text.left(ShownMessageHalf) + QChar(Ellipsis) + text.right(ShownMessageHalf);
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
}

void ConfigureErrorBox(QMessageBox& box, const std::string& caption, const std::string& text) {
  box.setIcon(QMessageBox::Critical);
  box.setWindowTitle(MessageToQString(caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(ShownMessage(MessageToQString(text)));
  box.setStandardButtons(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
}

}  // namespace liftconv
