#pragma once
// Lift files on disk: loading one into pane text, and writing pane text to an output file.
// A file is open only inside one call and is closed on every path.
//
// Linux has no share modes: a load cannot keep other programs from writing the file while it
// reads, and a save cannot keep them from opening it. The atomic save below makes the second one
// harmless: another program sees either the old file or the complete new one, never a partial one.

#include <cstddef>
#include <string>
#include <string_view>

#include "files/PaneText.h"

namespace liftconv {

// The whole file, read in one go (one buffer sized from the file's length).
// Fails with EFOpenError "Cannot open file NAME" (NAME as passed; also for a folder) and with
// EReadError "Stream read error" when a read fails after the open.
std::string ReadFileBytes(const std::string& fileName);

// ReadFileBytes then MakePaneText. A text over `capacity` bytes fails with EInvalidOperation
// "Text exceeds memo capacity".
std::string LoadPaneText(const std::string& fileName, std::size_t capacity = PaneCapacity);

// Writes `text` byte for byte as the file `fileName`, creating or replacing it. The bytes go to
// a new file in the same folder, reach the disk, and only then take the final name, so a failed
// save leaves any earlier file untouched and no temporary file behind. A name that is a symbolic
// link writes the file it points to; a replaced file keeps its permission bits (a new one gets
// 0666 less the umask); a file without write permission is never replaced, judged on its
// permission bits, so this holds for root too.
// Fails with EFCreateError "Cannot create file NAME" (NAME as passed) and EWriteError "Stream
// write error".
//   SavePaneText("cam.OPN", "1.0000000000\r\n") -> cam.OPN holds those 14 bytes
void SavePaneText(const std::string& fileName, std::string_view text);

// SavePaneText in two steps, for files that stand or fall together: the constructor does all of
// the save except taking the final name (it fails as SavePaneText does), Commit() renames the
// written file over the final name (EFCreateError). A StagedFile that is destroyed without a
// Commit() removes its file.
//   StagedFile a("x.OPN", opn), b("x.CLS", cls);  a.Commit(); b.Commit();
//   -> when b cannot be written, x.OPN is not touched either
class StagedFile {
 public:
  StagedFile(const std::string& fileName, std::string_view text);
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  void Commit();

 private:
  std::string fileName_;   // as passed, for the messages
  std::string target_;     // the file finally written: fileName_ with symbolic links followed
  std::string temporary_;  // the written file; empty once committed or removed
};

}  // namespace liftconv
