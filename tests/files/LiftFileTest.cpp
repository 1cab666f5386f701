// Loading lift files from disk and saving pane text: the bytes, and what a failure leaves behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>

#include "core/Errors.h"
#include "files/LiftFile.h"
#include "tests/support/TempFolder.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Tests that replace a file start from these bytes, and failure tests compare against them, so a
// cut or partly written file shows up as a difference.
constexpr std::string_view OldContent = "old content\r\n";

// Runs `action`, which must throw exactly `Kind` with `message`.
template <typename Kind>
void ExpectFailure(const std::function<void()>& action, const std::string& message) {
  try {
    action();
    // Reached only when the action returned normally. ADD_FAILURE records the failure and goes on,
    // so the checks after the call still run.
    ADD_FAILURE() << "no failure, expected: " << message;
  } catch (const Kind& failure) {
    EXPECT_EQ(failure.Message(), message);
  } catch (const std::exception& other) {
    ADD_FAILURE() << "wrong failure: " << other.what() << ", expected: " << message;
  }
}

// The mask drops the file type from st_mode and keeps the permission, set-id and sticky bits, so
// the result compares directly with a value such as 0640.
mode_t Permissions(const std::string& fileName) {
  struct stat info {};
  EXPECT_EQ(::stat(fileName.c_str(), &info), 0) << fileName;
  return info.st_mode & 07777;
}

// The umask belongs to the whole process, so it is put back at the end of the scope; otherwise
// later tests would create files under this mask.
class Umask {
 public:
  explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
  ~Umask() { ::umask(previous_); }

 private:
  mode_t previous_;
};

TEST(LoadPaneText, ReadsTheFileAndMakesItsBreaksCrLf) {
  TempFolder folder;
  // The length of 15 is needed to get the NUL and "tail" into the file, since a plain literal
  // would end at the NUL. LF, lone CR and CR LF each become one CR LF, and the text ends before
  // the NUL.
  WriteBytes(folder / "cam.txt", std::string("0\n1.5\r2\r\n\n\0tail", 15));
  EXPECT_EQ(LoadPaneText(folder / "cam.txt"), "0\r\n1.5\r\n2\r\n\r\n");
  WriteBytes(folder / "empty.txt", "");
  EXPECT_EQ(LoadPaneText(folder / "empty.txt"), "");
}

TEST(LoadPaneText, TextOverThePaneCapacityFails) {
  TempFolder folder;
  // Capacity counts the pane text, after each lone LF has become CR LF.
  WriteBytes(folder / "small.txt", "1\n2\n3\n4\n5\n");
  // Five lines of 2 bytes become 3 bytes each, so the 10-byte file makes 15 bytes of pane text: 15
  // just fits and 14 is one too few.
  EXPECT_EQ(LoadPaneText(folder / "small.txt", 15).size(), 15u);
  ExpectFailure<EInvalidOperation>([&] { LoadPaneText(folder / "small.txt", 14); },
                                   "Text exceeds memo capacity");

  std::string full(PaneCapacity, '1');
  WriteBytes(folder / "full.txt", full);
  EXPECT_EQ(LoadPaneText(folder / "full.txt").size(), PaneCapacity);
  // One more LF in the file is two more bytes in the pane, hence PaneCapacity + 2 from the read
  // without a limit.
  full += '\n';
  WriteBytes(folder / "over.txt", full);
  ExpectFailure<EInvalidOperation>([&] { LoadPaneText(folder / "over.txt"); },
                                   "Text exceeds memo capacity");
  EXPECT_EQ(ReadPaneText(folder / "over.txt").size(), PaneCapacity + 2);  // no limit below
}

TEST(ReadPaneText, MissingFileOrFolderCannotBeOpened) {
  TempFolder folder;
  const std::string missing = folder / "missing.txt";
  ExpectFailure<EFOpenError>([&] { ReadPaneText(missing); }, "Cannot open file " + missing);
  // On POSIX a folder can be opened for reading, yet it must fail with the same error and message
  // as a missing file.
  ExpectFailure<EFOpenError>([&] { LoadPaneText(folder.Path().string()); },
                             "Cannot open file " + folder.Path().string());
}

TEST(ReadPaneText, StreamWithoutLengthIsReadToItsEnd) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::string sent(300000, 'x');  // several times the first buffer
  for (std::size_t i = 0; i < sent.size(); i += 1000) sent[i] = '\n';
  // A pipe holds far less than 300000 bytes by default on Linux, so writing from this thread
  // before reading would block for good. The writer closes its end when done, which is what gives
  // the reader its end of file.
  std::thread writer([&] {
    std::size_t done = 0;
    // A write to a pipe may take only part of the data, so the loop goes on from where the last
    // one stopped.
    while (done < sent.size()) {
      const ssize_t n = ::write(ends[1], sent.data() + done, sent.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(ends[1]);
  });
  const std::string received = ReadPaneText("/dev/fd/" + std::to_string(ends[0]));
  writer.join();
  ::close(ends[0]);
  EXPECT_EQ(received, MakePaneText(sent));
  // A file of the kernel's that gives its length as 0 is still read.
  EXPECT_TRUE(ReadPaneText("/proc/self/status").starts_with("Name:"));
}

TEST(SavePaneText, WritesThePaneTextByteForByte) {
  struct Row {
    const char* what;
    std::string text;
  };
  // Saving converts nothing, unlike loading: a NUL, a lone CR or a missing last break must reach
  // the disk as given.
  const Row rows[] = {
      {"three lines of twelve characters", "1.2345678901\r\n2.3456789012\r\n3.4567890123\r\n"},
      {"an empty pane", ""},
      {"an edited pane without its last break", "1.0000000000\r\n2.00000000"},
      {"any byte", std::string("\0\xff\r\n\r", 5)},
  };
  TempFolder folder;
  for (const Row& row : rows) {
    // The first row creates new.OPN and the later rows replace it, so both ways of saving are
    // covered.
    SavePaneText(folder / "new.OPN", row.text);
    EXPECT_EQ(ReadBytes(folder / "new.OPN"), row.text) << row.what;
    // Replacing a longer file leaves nothing of it behind.
    WriteBytes(folder / "old.OPN", std::string(100, 'z'));
    SavePaneText(folder / "old.OPN", row.text);
    EXPECT_EQ(ReadBytes(folder / "old.OPN"), row.text) << row.what;
  }
  // The last row is 5 bytes, NUL included, and the size on disk confirms that nothing was cut or
  // added.
  EXPECT_EQ(fs::file_size(folder / "new.OPN"), 5u);
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"new.OPN", "old.OPN"}));
}

TEST(SavePaneText, NewFileGetsTheUmaskAndReplacedFileKeepsItsBits) {
  TempFolder folder;
  {
    // A new file gets 0666 without the masked bits: 0666 & ~027 = 0640.
    Umask mask(027);
    SavePaneText(folder / "new.CLS", "x");
    EXPECT_EQ(Permissions(folder / "new.CLS"), 0640u);
  }
  Umask mask(022);
  WriteBytes(folder / "kept.CLS", OldContent);
  // Under umask 022 a new file would get 0644, so finding 0604 afterwards shows that the bits came
  // from the replaced file.
  fs::permissions(folder / "kept.CLS", static_cast<fs::perms>(0604));
  SavePaneText(folder / "kept.CLS", "y");
  EXPECT_EQ(ReadBytes(folder / "kept.CLS"), "y");
  EXPECT_EQ(Permissions(folder / "kept.CLS"), 0604u);
}

TEST(SavePaneText, SymbolicLinkWritesTheFileItPointsTo) {
  TempFolder folder;
  fs::create_directory(folder / "real");
  WriteBytes(folder / "real/table.S96", OldContent);
  fs::create_symlink("real/table.S96", folder / "link.S96");  // relative to the link's folder
  fs::create_symlink(folder / "link.S96", folder / "chain.S96");
  // The target does not exist yet: the save must create it in real/, not put a file in place of
  // the link.
  fs::create_symlink("real/fresh.S96", folder / "dangling.S96");

  SavePaneText(folder / "chain.S96", "new\r\n");
  EXPECT_EQ(ReadBytes(folder / "real/table.S96"), "new\r\n");
  // A rename onto the link's own name would turn it into a regular file and leave the target old.
  EXPECT_TRUE(fs::is_symlink(folder / "link.S96"));
  EXPECT_TRUE(fs::is_symlink(folder / "chain.S96"));
  SavePaneText(folder / "dangling.S96", "fresh");
  EXPECT_EQ(ReadBytes(folder / "real/fresh.S96"), "fresh");
  EXPECT_TRUE(fs::is_symlink(folder / "dangling.S96"));

  EXPECT_EQ(folder.Names(),
            (std::set<std::string>{"real", "link.S96", "chain.S96", "dangling.S96"}));
  // Both folders are listed, so a temporary left beside the link or beside its target would be
  // seen.
  EXPECT_EQ(TempFolder::NamesIn(folder / "real"),
            (std::set<std::string>{"table.S96", "fresh.S96"}));
}

// Each failure leaves the old file byte-identical and no temporary file behind.
TEST(SavePaneText, FailuresLeaveTheOldFileAndNoTemporary) {
  TempFolder folder;
  const std::string readOnly = folder / "readonly.OPN";
  WriteBytes(readOnly, OldContent);
  fs::permissions(readOnly, static_cast<fs::perms>(0444));  // root too must not replace it
  fs::create_directory(folder / "folder.CLS");
  const std::string missingFolder = folder / "nowhere/cam.S96";
  const auto before = folder.Names();

  // Renaming over a file needs write permission on its folder, not on the file, so a read-only
  // target has to be refused explicitly.
  ExpectFailure<EFCreateError>([&] { SavePaneText(readOnly, "new"); },
                               "Cannot create file " + readOnly);
  ExpectFailure<EFCreateError>([&] { SavePaneText(folder / "folder.CLS", "new"); },
                               "Cannot create file " + (folder / "folder.CLS"));
  ExpectFailure<EFCreateError>([&] { SavePaneText(missingFolder, "new"); },
                               "Cannot create file " + missingFolder);

  EXPECT_EQ(ReadBytes(readOnly), OldContent);
  EXPECT_TRUE(fs::is_empty(folder / "folder.CLS"));
  EXPECT_EQ(folder.Names(), before);
}

TEST(SavePaneText, FullDiskIsAWriteErrorAndKeepsTheOldFile) {
  TempFolder folder;
  const std::string name = folder / "cam.S96";
  WriteBytes(name, OldContent);
  // The size limit is set in a child process so that it cannot affect the other tests. The child
  // leaves through _exit, which skips destructors; otherwise its copy of the folder object could
  // remove files the parent still checks.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The file-size limit stands in for a disk that fills up part of the way through the text.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past 4096 bytes returns an error instead of killing the
    // process, so the 100000-byte save fails partway.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      SavePaneText(name, std::string(100000, '5'));
    } catch (const EWriteError& failure) {
      ::_exit(failure.Message() == "Stream write error" ? 0 : 3);
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1: saved in spite of the limit, 2: other failure, 3: message";
  EXPECT_EQ(ReadBytes(name), OldContent);
  EXPECT_EQ(folder.Names(), std::set<std::string>{"cam.S96"});
}

TEST(StagedFile, NothingTakesItsNameUntilEveryFileIsWritten) {
  TempFolder folder;
  WriteBytes(folder / "cam.OPN", OldContent);
  fs::create_directory(folder / "cam.CLS");
  ExpectFailure<EFCreateError>(
      [&] {
        // The constructor does the writing and Commit gives the file its name. The folder cam.CLS
        // makes the second constructor throw before either Commit, and unwinding destroys the
        // first object, which removes its temporary.
        StagedFile opening(folder / "cam.OPN", "new opening");
        StagedFile closing(folder / "cam.CLS", "new closing");
        opening.Commit();
        closing.Commit();
      },
      "Cannot create file " + (folder / "cam.CLS"));
  EXPECT_EQ(ReadBytes(folder / "cam.OPN"), OldContent);
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"cam.OPN", "cam.CLS"}));

  // Window order: the .OPN save completes before the .CLS save starts, and stays when it fails.
  SavePaneText(folder / "cam.OPN", "new opening");
  // Two separate saves have no such bond: the first is already in place when the second fails.
  EXPECT_THROW(SavePaneText(folder / "cam.CLS", "new closing"), EFCreateError);
  EXPECT_EQ(ReadBytes(folder / "cam.OPN"), "new opening");
}

}  // namespace
}  // namespace liftconv
