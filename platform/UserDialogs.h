#pragma once
// The seam between the components and the modal windows that wait for the user: the file
// dialogs and the error box. The application uses Qt's; a test installs a scripted double that
// answers at once, so that no test needs a timer to press a button.

#include <optional>
#include <string>

class QFileDialog;
class QMessageBox;
class QWidget;

namespace liftconv {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
  FileDialogKind Kind = FileDialogKind::Open;
  std::string Filter;    // in Qt's form: "Cam Text Files (*.txt)"
  std::string FileName;  // offered as the initial name; empty for none
};

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;

  // Shows a modal file dialog; the chosen full name, or nothing when the user cancelled.
  virtual std::optional<std::string> ShowFileDialog(const FileDialogRequest& request) = 0;

  // Shows a modal error box with only OK and returns when the user has closed it.
  virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
};

// The dialogs in force: Qt's unless a test installed its own.
UserDialogs& CurrentUserDialogs();

// Installs `dialogs` (not owned) in place of Qt's; nullptr puts Qt's back.
void SetUserDialogs(UserDialogs* dialogs);

// How Qt's dialogs are set up, apart from showing them, so that the setup can be checked.
// The file dialog: modal, Qt's own dialog on every desktop, a typed name that does not exist
// is accepted, no overwrite question, no default extension, the filter shown by its name only;
// its accept button never greys out, and its columns are wide enough for names, types and dates.
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);
// The error box: critical icon, only OK, the text shown as plain text, never as markup. A text
// of more than 961 characters shows its first and last 480 with "…" between them, and a run of
// more than 40 characters without a blank may break anywhere, so the box wraps it.
void ConfigureErrorBox(QMessageBox& box, const std::string& caption, const std::string& text);

}  // namespace liftconv
