#pragma once
// Lift files on disk: loading one into pane text, and writing pane text to an output file.
// A file is open only inside one call and is closed on every path (a file staged for a later sync
// stays open until that sync, and an unnamed staged file until its rename).
//
// Linux has no share modes: a load cannot keep other programs from writing the file while it
// reads, and a save cannot keep them from opening it. The atomic save below makes the second one
// harmless: another program sees either the old file or the complete new one, never a partial one.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "names/Names.h"

namespace liftconv {

// No limit on a text's size.
inline constexpr std::size_t NoCapacity = static_cast<std::size_t>(-1);

// The file's text as a pane holds it (MakePaneText), read in bounded pieces and only up to its
// first NUL: memory follows the text before the NUL, never the file's size, so /dev/zero or a
// file of NULs answers at once with "". A text over `capacity` bytes fails with
// EInvalidOperation "Text exceeds memo capacity" as soon as it is seen.
// Fails with EFOpenError "Cannot open file NAME" (NAME as passed; also for a folder) and with
// EReadError "Stream read error" when a read fails after the open.
std::string ReadPaneText(const std::string& fileName, std::size_t capacity = NoCapacity);

// ReadPaneText on a descriptor that is already open (standard input, say); it stays open.
std::string ReadPaneText(int fd, std::size_t capacity = NoCapacity);

// ReadPaneText with the pane's capacity: what a pane's LoadFromFile takes.
std::string LoadPaneText(const std::string& fileName, std::size_t capacity = PaneCapacity);

// Writes `text` byte for byte as the file `fileName`, creating or replacing it. The bytes go to
// a new file in the same folder, reach the disk, and only then take the final name, which is put
// on disk too (SyncFolderOf), so a failed save leaves any earlier file untouched and no temporary
// file behind; only a failed sync of the folder comes after the new file has its name. On Linux
// that new file has no name at all until it is complete (O_TMPFILE): it is linked to a temporary
// name and renamed over the target at once, so a kill or a power cut leaves at most that one name.
// Where the file system refuses unnamed files (some network and FUSE ones), and on Windows, it is a
// named temporary from the start. A name that is a symbolic link writes the file it points to; a
// replaced file keeps its permission bits (a new one gets 0666 less the umask); a file without
// write permission is never replaced, judged on its permission bits, so this holds for root too.
// Fails with EFCreateError "Cannot create file NAME" (NAME as passed) and EWriteError "Stream
// write error".
//   SavePaneText("cam.OPN", "1.0000000000\r\n") -> cam.OPN holds those 14 bytes
void SavePaneText(const std::string& fileName, std::string_view text);

// When a staged file's bytes are made durable: at once (an fsync of its own), or later, for many
// files at once, by SyncStagedFiles.
enum class StagedSync { Now, Later };

// SavePaneText in two steps, for files that stand or fall together: the constructor does all of
// the save except taking the final name (it fails as SavePaneText does), Commit() renames the
// written file over the final name (EFCreateError). A StagedFile that is destroyed without a
// Commit() removes its file. While the temporary has a name it is listed in StagedTemporaries,
// so an interrupted program can remove it; an unnamed one goes with the program's descriptors.
//   StagedFile a("x.OPN", opn), b("x.CLS", cls);  a.Commit(); b.Commit();
//   -> when b cannot be written, x.OPN is not touched either
// With StagedSync::Later the file stays open and its bytes unsynced until SyncStagedFiles has
// covered it; a Commit() before that is a logic error. An unnamed file stays open until Commit().
class StagedFile {
 public:
  // What makes a file's bytes: it hands them to `write` in pieces, in order.
  using TextPieces = std::function<void(const std::function<void(std::string_view)>& write)>;

  StagedFile(const std::string& fileName, std::string_view text, StagedSync sync = StagedSync::Now);
  // The bytes as `pieces` makes them, each written as it comes: a large text need never be held
  // whole.
  StagedFile(const std::string& fileName, const TextPieces& pieces,
             StagedSync sync = StagedSync::Now);
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  void Commit();

  // Gives an unnamed file its temporary name, so that Commit() has only the rename left to do:
  // the outputs of one file can then take their names back to back. Nothing for a named one, or
  // one gone. Fails as Commit() does, removing its file.
  void NameTemporary();

  // The file finally written: the name with symbolic links followed.
  const std::string& Target() const { return target_; }

 private:
  friend void SyncStagedFiles(std::span<StagedFile* const> files);
  void Discard() noexcept;
  void NameUnnamed();

  std::string fileName_;   // as passed, for the messages
  std::string target_;     // the file finally written: fileName_ with symbolic links followed
  std::string temporary_;  // the written file's name; empty while unnamed, once committed or gone
  int listed_ = -1;        // the temporary's slot in StagedTemporaries
  int fd_ = -1;            // open while its bytes wait for SyncStagedFiles, or while unnamed
  bool staged_ = false;    // written, and neither committed nor removed
  bool unnamed_ = false;   // an O_TMPFILE file, reached only through fd_ until it is named
  bool unsynced_ = false;  // staged with StagedSync::Later and not yet covered by a sync
  bool writebackStarted_ = false;  // its bytes are on their way to the device already
};

// Makes the bytes of files staged with StagedSync::Later durable, and nothing else: each file's
// own bytes, never the rest of its file system, so that a writer beside us costs us nothing. On
// Linux every file's writeback is started first, then each is fdatasync'ed, many files on several
// threads at once; on Windows each is flushed (FlushFileBuffers). Then they may be committed.
// Named files are closed; unnamed ones stay open until their Commit(). Fails with EWriteError
// "Stream write error", after which every file given has removed its temporary.
void SyncStagedFiles(std::span<StagedFile* const> files);

// Syncs the folder that holds `fileName`, so that a rename into it survives a power cut.
// Fails with EWriteError "Stream write error".
void SyncFolderOf(const std::string& fileName);

}  // namespace liftconv
