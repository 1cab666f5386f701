// "Open File" from the click until the four panes hold their text, next to what Qt itself takes
// to put the same texts into the same panes with one setPlainText each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtGlobal>

#include "platform/Forms.h"
#include "platform/UserDialogs.h"
#include "ui/Lift1.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;

// Every file dialog chooses the same name; an error box stops the benchmark.
class FixedChoice final : public UserDialogs {
 public:
  explicit FixedChoice(std::string name) : name_(std::move(name)) { SetUserDialogs(this); }
  ~FixedChoice() override { SetUserDialogs(nullptr); }
  std::optional<std::string> ShowFileDialog(const FileDialogRequest&) override { return name_; }
  void ShowErrorBox(const std::string&, const std::string& text) override { error = text; }
  std::optional<std::string> error;

 private:
  std::string name_;
};

// A lift file of `count` values: base circle, one smooth lift event, base circle; CR LF breaks.
fs::path LiftFile(int count) {
  const fs::path file =
      fs::temp_directory_path() /
      ("liftconv-ui-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count) + ".txt");
  if (fs::exists(file)) return file;
  std::ofstream out(file, std::ios::binary);
  const double pi = std::acos(-1.0);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / count;
    const double u = (t - 0.05) / 0.9;
    const double lift = u > 0 && u < 1 ? 9.25 * std::pow(std::sin(pi * u), 2) : 0.0;
    char line[32];
    std::snprintf(line, sizeof line, "%.4f\r\n", lift);
    out << line;
  }
  return file;
}

// One window for every run, as the user has it.
TForm1& Window() {
  static TForm1* form = [] {
    auto* created = new TForm1;
    Form1 = created;
    created->Show();
    return created;
  }();
  return *form;
}

void OpenFileClick(benchmark::State& state) {
  const fs::path file = LiftFile(static_cast<int>(state.range(0)));
  TForm1& form = Window();
  FixedChoice dialogs(file.string());
  for (auto _ : state) {
    form.Button1->Button()->click();
    benchmark::DoNotOptimize(form.memo3->Pane()->document()->blockCount());
  }
  if (dialogs.error) state.SkipWithError(dialogs.error->c_str());
  state.counters["lines"] =
      static_cast<double>(form.memo1->Lines->Count() + form.memo2->Lines->Count() +
                          form.memo3->Lines->Count() + form.s96memo->Lines->Count());
}

// The texts that "Open File" puts into the panes, taken from one real run.
struct PaneTexts {
  QString input, opening, closing, s96;
};

PaneTexts TextsOf(int count) {
  TForm1& form = Window();
  FixedChoice dialogs(LiftFile(count).string());
  form.Button1->Button()->click();
  return {form.memo1->Pane()->toPlainText(), form.memo2->Pane()->toPlainText(),
          form.memo3->Pane()->toPlainText(), form.s96memo->Pane()->toPlainText()};
}

// Qt's own cost: the three result texts, one setPlainText each.
void QtSetPlainTextResults(benchmark::State& state) {
  const PaneTexts texts = TextsOf(static_cast<int>(state.range(0)));
  TForm1& form = Window();
  for (auto _ : state) {
    form.s96memo->Pane()->setPlainText(texts.s96);
    form.memo2->Pane()->setPlainText(texts.opening);
    form.memo3->Pane()->setPlainText(texts.closing);
    benchmark::DoNotOptimize(form.memo3->Pane()->document()->blockCount());
  }
}

// The same with the input pane as well, as "Open File" fills all four.
void QtSetPlainTextAllFour(benchmark::State& state) {
  const PaneTexts texts = TextsOf(static_cast<int>(state.range(0)));
  TForm1& form = Window();
  for (auto _ : state) {
    form.memo1->Pane()->setPlainText(texts.input);
    form.s96memo->Pane()->setPlainText(texts.s96);
    form.memo2->Pane()->setPlainText(texts.opening);
    form.memo3->Pane()->setPlainText(texts.closing);
    benchmark::DoNotOptimize(form.memo3->Pane()->document()->blockCount());
  }
}

BENCHMARK(OpenFileClick)->Arg(4000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(QtSetPlainTextResults)->Arg(4000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(QtSetPlainTextAllFour)->Arg(4000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace liftconv

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  liftconv::TApplication application(argc, argv);
  liftconv::Application->Title = liftconv::ApplicationTitle;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const int count : {4000, 100000}) std::filesystem::remove(liftconv::LiftFile(count));
  return 0;
}
