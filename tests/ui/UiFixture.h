#pragma once
// A fresh window per test, shown on the offscreen platform, with scripted dialogs and a scratch
// folder that is removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <QPushButton>

#include "ui/Lift1.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/ScriptedDialogs.h"

namespace liftconv {

using testing::ReadBytes;
using testing::WriteBytes;

// Two texts the same, or where they first part: a table of hundreds of lines reads badly whole.
inline ::testing::AssertionResult SameText(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  const std::size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
  const auto around = [from](const std::string& text) { return text.substr(from, 40); };
  return ::testing::AssertionFailure()
         << "sizes " << actual.size() << " and " << expected.size() << ", first difference at byte "
         << at << ": got \"" << around(actual) << "\", want \"" << around(expected) << "\"";
}

inline const std::filesystem::path SampleDir = LIFTCONV_EXAMPLES_DIR;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->Show();
  }

  void TearDown() override {
    EXPECT_FALSE(dialogs.unexpected) << "a dialog opened that the test did not expect";
    Form1 = nullptr;
    form.reset();
  }

  static void Click(TButton* button) { button->Button()->click(); }

  // "Open File" with `name` chosen in the dialog.
  void OpenFile(const std::filesystem::path& name) {
    dialogs.Choose(name.string());
    Click(form->Button1);
  }
  void SaveFiles(const std::filesystem::path& name) {
    dialogs.Choose(name.string());
    Click(form->Button2);
  }
  void SaveS96(const std::filesystem::path& name) {
    dialogs.Choose(name.string());
    Click(form->Button3);
  }

  testing::TempFolder scratch;
  const std::filesystem::path dir = scratch.Path();
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

}  // namespace liftconv
