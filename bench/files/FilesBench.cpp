// The whole road of one lift file of 1,000,000 lines (load, lines, convert, build the three
// texts, save), next to writing the same output bytes without converting, and the steps between.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/ConvertFile.h"
#include "core/LiftTables.h"
#include "core/PaneConversion.h"
#include "core/PaneLines.h"
#include "files/LiftFile.h"
#include "names/Names.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;

constexpr int LineCount = 1'000'000;

// A long lift curve, rising to one peak at two fifths and falling again, four decimals, LF breaks.
struct Fixture {
  fs::path folder;
  std::string input;
  std::string fileBytes;
  std::string texts[3];

  Fixture() {
    std::string pattern = (fs::temp_directory_path() / "liftconv-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    input = (folder / "long.txt").string();
    constexpr int peak = LineCount * 2 / 5;
    char line[32];
    for (int i = 0; i < LineCount; ++i) {
      const int distance = i <= peak ? i : 2 * peak - i + (i - peak) / 3;
      const int length = std::snprintf(line, sizeof line, "%d.%04d\n", distance / 10000 % 1000,
                                       (distance * 7) % 10000);
      fileBytes.append(line, static_cast<std::size_t>(length));
    }
    SavePaneText(input, fileBytes);
    const LiftTables tables = ConvertLift(PaneLines(MakePaneText(fileBytes)));
    texts[0] = JoinPaneLines(tables.OpeningSide);
    texts[1] = JoinPaneLines(tables.ClosingSide);
    texts[2] = JoinPaneLines(tables.S96Table);
  }
  ~Fixture() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  std::string Output(const char* suffix) const { return (folder / "out").string() + suffix; }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void WholeRoad(benchmark::State& state) {
  Fixture& data = Data();
  for (auto _ : state) {
    const FileConversion conversion =
        ConvertLiftFile(data.input, (data.folder / "out").string(), '.');
    benchmark::DoNotOptimize(conversion.summary->valueCount);
  }
  state.SetItemsProcessed(state.iterations() * LineCount);
}

void WriteSameBytes(benchmark::State& state) {
  Fixture& data = Data();
  const char* suffixes[] = {".OPN", ".CLS", ".S96"};
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) SavePaneText(data.Output(suffixes[i]), data.texts[i]);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(data.texts[0].size() + data.texts[1].size() +
                                                    data.texts[2].size()));
}

// The steps of the road one at a time, to see where its time goes.
void Load(benchmark::State& state) {
  Fixture& data = Data();
  for (auto _ : state) benchmark::DoNotOptimize(ReadPaneText(data.input));
}

void Lines(benchmark::State& state) {
  const std::string text = MakePaneText(Data().fileBytes);
  for (auto _ : state) benchmark::DoNotOptimize(PaneLines(text));
}

// The two ways to the three output texts: ConvertLift's Line lists joined, or one formatting of
// each value straight into the texts.
void ConvertAndJoin(benchmark::State& state) {
  const LineList lines = PaneLines(MakePaneText(Data().fileBytes));
  for (auto _ : state) {
    const LiftTables tables = ConvertLift(lines);
    benchmark::DoNotOptimize(JoinPaneLines(tables.OpeningSide));
    benchmark::DoNotOptimize(JoinPaneLines(tables.ClosingSide));
    benchmark::DoNotOptimize(JoinPaneLines(tables.S96Table));
  }
}

void ConvertToTexts(benchmark::State& state) {
  const std::string text = MakePaneText(Data().fileBytes);
  for (auto _ : state) benchmark::DoNotOptimize(ConvertPaneText(text, '.'));
}

BENCHMARK(WholeRoad)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(Load)->Unit(benchmark::kMillisecond);
BENCHMARK(Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertAndJoin)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertToTexts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace liftconv

BENCHMARK_MAIN();
