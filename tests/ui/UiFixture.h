#pragma once
// A fresh window per test, shown on the offscreen platform, with scripted dialogs and a scratch
// folder that is removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <QPushButton>

#include "tests/support/HostileBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/ScriptedDialogs.h"
#include "ui/Lift1.h"

namespace liftconv {

using testing::ReadBytes;
using testing::Tables;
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

// The sample's three tables, as committed beside it.
inline Tables SampleTables() {
  return {ReadBytes(SampleDir / "cam1.OPN"), ReadBytes(SampleDir / "cam1.CLS"),
          ReadBytes(SampleDir / "cam1.S96")};
}

// The three texts against `tables`, each difference named.
inline ::testing::AssertionResult SameTables(const std::string& opening, const std::string& closing,
                                             const std::string& s96, const Tables& tables) {
  std::string differences;
  const std::pair<const char*, ::testing::AssertionResult> checks[] = {
      {"opening side", SameText(opening, tables.opening)},
      {"closing side", SameText(closing, tables.closing)},
      {"S96 table", SameText(s96, tables.s96)}};
  for (const auto& [what, same] : checks)
    if (!same) differences += std::string(what) + ": " + same.message() + "\n";
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differences;
}

// The window's three result panes show `tables`.
inline ::testing::AssertionResult PanesShow(const TForm1& form, const Tables& tables) {
  return SameTables(form.memo2->Lines->Text(), form.memo3->Lines->Text(),
                    form.s96memo->Lines->Text(), tables);
}

// BASE.OPN, BASE.CLS and BASE.S96 hold `tables`.
inline ::testing::AssertionResult FilesHold(const std::filesystem::path& base,
                                            const Tables& tables) {
  const auto bytes = [&base](const char* suffix) { return ReadBytes(base.string() + suffix); };
  return SameTables(bytes(".OPN"), bytes(".CLS"), bytes(".S96"), tables);
}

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
