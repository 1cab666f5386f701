// The lift file's shared part, apart from any system call: temporary names and the read loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "files/LiftFile.h"
#include "files/StagedTemporaries.h"
#include "files/internal/LiftFileParts.h"
#include "tests/support/TempFolder.h"

namespace liftconv {
namespace {

using namespace std::string_literals;

TEST(TemporaryName, BesideTheTargetHiddenWithEightBase36Digits) {
  const std::string name = lift_file::TemporaryName("out/cam.OPN", 0);
  EXPECT_TRUE(std::regex_match(name, std::regex(R"(out/\.cam\.OPN\.[0-9a-z]{8}\.tmp)"))) << name;
  EXPECT_NE(lift_file::TemporaryName("out/cam.OPN", 0), name);  // each call its own
}

TEST(TemporaryName, LongStemIsCutAt200BytesNeverInsideACharacter) {
  // final name's stem -> the stem kept
  const std::pair<std::string, std::string> rows[] = {
      {std::string(250, 'a'), std::string(200, 'a')},
      {std::string(200, 'a'), std::string(200, 'a')},
      {std::string(199, 'a') + "\xC3\xA9" + "b", std::string(199, 'a')},  // é on bytes 200-201
      {std::string(198, 'a') + "\xC3\xA9" + "b", std::string(198, 'a') + "\xC3\xA9"},
      {std::string(199, 'a') + "\xE6\x9D\xB1", std::string(199, 'a')},  // 東 on bytes 200-202
  };
  for (const auto& [stem, kept] : rows) {
    const std::string name = lift_file::TemporaryName("d/" + stem, 1);
    EXPECT_EQ(name.substr(0, name.size() - 13), "d/." + kept) << stem.size();
  }
}

// A file served `chunk` bytes at a time from `bytes`, counting the reads.
struct FakeFile {
  std::string bytes;
  std::size_t chunk;
  std::size_t at = 0;
  int reads = 0;

  std::string Read(std::size_t size, std::size_t capacity = static_cast<std::size_t>(-1)) {
    return lift_file::ReadPieces(size, capacity, [this](char* buffer, std::size_t room) {
      ++reads;
      const std::size_t n = std::min({room, chunk, bytes.size() - at});
      std::memcpy(buffer, bytes.data() + at, n);
      at += n;
      return n;
    });
  }
};

TEST(ReadPieces, ReadsToTheKnownLengthOrTheEndAndStopsAtTheFirstNul) {
  // file bytes, length told (0: to the end), bytes per read -> pane text, reads made
  struct Row {
    std::string bytes;
    std::size_t size;
    std::size_t chunk;
    std::string text;
    int reads;
  };
  const Row rows[] = {
      {"1\r\n2\r", 0, 2, "1\r\n2\r\n", 4},   // a stream: to the read that gives nothing
      {"1\r\n2\r", 5, 2, "1\r\n2\r\n", 3},   // a file of known length: no read past it
      {"1\n2\n3\n", 4, 8, "1\r\n2\r\n", 1},  // a file that grew: read to its length then
      {"1\n", 10, 1, "1\r\n", 3},            // a file that shrank: to the read that gives nothing
      {"1\n\0 2\n"s, 0, 2, "1\r\n", 2},      // the NUL ends the text: nothing after it is read
      {"", 0, 4, "", 1},
  };
  for (const Row& row : rows) {
    FakeFile file{row.bytes, row.chunk};
    EXPECT_EQ(file.Read(row.size), row.text) << row.bytes << " " << row.size;
    EXPECT_EQ(file.reads, row.reads) << row.bytes << " " << row.size;
  }
}

TEST(ReadPieces, TextOverTheCapacityFailsAsSoonAsItIsSeen) {
  FakeFile file{"1\n2\n3\n4\n", 2};
  EXPECT_THROW(file.Read(0, 5), EInvalidOperation);
  EXPECT_EQ(file.reads, 2);  // "1\r\n2\r\n" is over 5: the rest is never read
  FakeFile fits{"1\n2\n", 2};
  EXPECT_EQ(fits.Read(0, 6), "1\r\n2\r\n");  // exactly the capacity fits
}

// A staged file gives its slot back when it is committed and when it is dropped: more files than
// there are slots, staged in two rounds, all save.
TEST(StagedFile, CommitAndDiscardGiveTheSlotBack) {
  const testing::TempFolder folder;
  constexpr std::size_t Round = MaxStagedTemporaries / 2 + 1;
  for (const bool commit : {true, false}) {
    for (int round = 0; round < 2; ++round) {
      std::vector<std::unique_ptr<StagedFile>> files;
      std::vector<StagedFile*> staged;
      for (std::size_t i = 0; i < Round; ++i) {
        files.push_back(std::make_unique<StagedFile>(folder / ("f" + std::to_string(i)), "1\r\n",
                                                     StagedSync::Later));
        staged.push_back(files.back().get());
      }
      if (!commit) continue;  // dropped: each removes its temporary
      SyncStagedFiles(staged);
      for (StagedFile* file : staged) file->Commit();
    }
  }
  EXPECT_EQ(folder.Names().size(), Round);  // the committed files, and no temporary
}

}  // namespace
}  // namespace liftconv
