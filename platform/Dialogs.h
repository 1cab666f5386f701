#pragma once
// The file dialogs of a form: TOpenDialog and TSaveDialog. Each keeps its last FileName, offers
// it as the initial name on every Execute, and keeps it when the user cancels.

#include <string>
#include <string_view>

#include "platform/Classes.h"
#include "platform/UserDialogs.h"

namespace liftconv {

// A filter of "description|pattern" pairs, all joined by "|", in Qt's form: the description
// with its patterns in brackets (patterns split by ";" become blanks), entries split by ";;".
//   "Cam Text Files|*.txt" -> "Cam Text Files (*.txt)"
//   "Lift|*.txt;*.dat|All|*" -> "Lift (*.txt *.dat);;All (*)"
std::string QtFilter(std::string_view filter);

class TCommonDialog : public TComponent {
 public:
  // "Description|pattern", as set before each Execute.
  std::string Filter;
  // The full path chosen last; empty until the first successful Execute.
  std::string FileName;

  // Shows the dialog, modal. True, with FileName set, when the user chose a name; false, with
  // FileName as it was, when the user cancelled.
  bool Execute();

 protected:
  TCommonDialog(std::string name, FileDialogKind kind) : TComponent(std::move(name)), kind_(kind) {}

 private:
  FileDialogKind kind_;
};

class TOpenDialog : public TCommonDialog {
 public:
  explicit TOpenDialog(std::string name) : TCommonDialog(std::move(name), FileDialogKind::Open) {}
};

class TSaveDialog : public TCommonDialog {
 public:
  explicit TSaveDialog(std::string name) : TCommonDialog(std::move(name), FileDialogKind::Save) {}
};

}  // namespace liftconv
