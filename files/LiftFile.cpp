// The part of loading and saving that no system call decides: the failures, temporary names,
// the read loop, and the staged file's life once it exists. Each system's half holds the calls.
#include "files/LiftFile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/Errors.h"
#include "files/StagedTemporaries.h"
#include "files/internal/LiftFileParts.h"
#include "names/Names.h"

namespace liftconv {
namespace lift_file {
namespace {

// Bytes of the final name kept in the temporary name, so that it stays within the 255 that
// file systems allow for a name.
constexpr std::size_t MaxTemporaryStem = 200;
// The most read at a time: a file is read in pieces so that nothing past its first NUL is held.
constexpr std::size_t ReadPiece = std::size_t{1} << 20;
// The most reserved for a text before it is seen: a huge file may hold a NUL early.
constexpr std::size_t MaxReservedText = std::size_t{64} << 20;

}  // namespace

void CannotOpen(const std::string& fileName) {
  throw EFOpenError("Cannot open file " + fileName);
}
void ReadFailed() {
  throw EReadError("Stream read error");
}
void CannotCreate(const std::string& fileName) {
  throw EFCreateError("Cannot create file " + fileName);
}
void WriteFailed() {
  throw EWriteError("Stream write error");
}

std::string TemporaryName(const std::string& target, int attempt) {
  static std::atomic<unsigned> counter{0};
  const auto ticks =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  const unsigned long long mix = ticks ^ (ProcessId() << 20) ^
                                 (static_cast<unsigned long long>(counter++) << 40) ^
                                 static_cast<unsigned long long>(attempt);
  const PathParts parts = SplitPath(target);
  // A stem cut inside a UTF-8 sequence would make a name that Windows cannot convert back.
  std::size_t keep = std::min(parts.name.size(), MaxTemporaryStem);
  while (keep < parts.name.size() && (static_cast<unsigned char>(parts.name[keep]) & 0xC0) == 0x80)
    --keep;
  std::string name = parts.folder + "." + parts.name.substr(0, keep) + ".";
  constexpr char Digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  unsigned long long rest = mix;
  for (int i = 0; i < 8; ++i) {
    name += Digits[rest % 36];
    rest /= 36;
  }
  name += ".tmp";
  return name;
}

std::string ReadPieces(std::size_t size, std::size_t capacity, const ReadSome& read) {
  const bool sized = size > 0;
  std::string piece(sized ? std::min(size, ReadPiece) : ReadPiece, '\0');
  PaneTextBuilder builder;
  builder.Text().reserve(std::min(size + size / 8 + 2, MaxReservedText));
  std::size_t got = 0;
  while (!sized || got < size) {
    const std::size_t n = read(piece.data(), piece.size());
    if (n == 0) break;  // the end came early: the file shrank, or a stream ended
    got += n;
    const std::string_view bytes(piece.data(), n);
    const std::size_t nul = bytes.find('\0');
    builder.Append(bytes.substr(0, nul));
    if (builder.Text().size() > capacity) throw EInvalidOperation("Text exceeds memo capacity");
    if (nul != std::string_view::npos) break;  // the text ends here; the rest is never read
  }
  return std::move(builder.Text());
}

}  // namespace lift_file

std::string LoadPaneText(const std::string& fileName, std::size_t capacity) {
  return ReadPaneText(fileName, capacity);
}

void SavePaneText(const std::string& fileName, std::string_view text) {
  StagedFile file(fileName, text);
  file.Commit();
  SyncFolderOf(file.Target());
}

StagedFile::StagedFile(const std::string& fileName, std::string_view text, StagedSync sync)
    : StagedFile(
          fileName, [text](const std::function<void(std::string_view)>& write) { write(text); },
          sync) {}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : fileName_(std::move(other.fileName_)),
      target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, std::string())),
      listed_(std::exchange(other.listed_, -1)),
      fd_(std::exchange(other.fd_, -1)),
      staged_(std::exchange(other.staged_, false)),
      unnamed_(other.unnamed_),
      unsynced_(other.unsynced_),
      writebackStarted_(other.writebackStarted_) {}

StagedFile::~StagedFile() {
  Discard();
}

void StagedFile::Discard() noexcept {
  // An unnamed file is gone with its last descriptor.
  if (fd_ != -1) lift_file::CloseQuietly(std::exchange(fd_, -1));
  if (!temporary_.empty()) lift_file::RemoveQuietly(temporary_);
  temporary_.clear();
  UnlistStagedTemporary(std::exchange(listed_, -1));
  staged_ = false;
}

void StagedFile::Commit() {
  if (!staged_) return;
  if (unsynced_) throw std::logic_error("StagedFile committed before its bytes were synced");
  NameTemporary();
  if (!lift_file::MoveOver(temporary_, target_)) {
    Discard();
    lift_file::CannotCreate(fileName_);
  }
  temporary_.clear();
  UnlistStagedTemporary(std::exchange(listed_, -1));
  staged_ = false;
}

void StagedFile::NameTemporary() {
  if (!staged_ || !unnamed_) return;
  if (unsynced_) throw std::logic_error("StagedFile named before its bytes were synced");
  NameUnnamed();
}

// The complete, synced file takes a temporary name only now, right before the renames: the names
// that a kill or a power cut before them can leave.
void StagedFile::NameUnnamed() {
  for (int attempt = 0; attempt < lift_file::MaxTemporaryTries; ++attempt) {
    std::string name = lift_file::TemporaryName(target_, attempt);
    // Listed before it exists, so that no moment passes with the name there but unlisted.
    listed_ = ListStagedTemporary(name);
    if (listed_ < 0) break;
    const lift_file::LinkResult linked = lift_file::LinkUnnamed(fd_, name);
    if (linked == lift_file::LinkResult::Linked) {
      temporary_ = std::move(name);
      break;
    }
    UnlistStagedTemporary(std::exchange(listed_, -1));
    if (linked == lift_file::LinkResult::Failed) break;
  }
  if (temporary_.empty()) {
    Discard();
    lift_file::CannotCreate(fileName_);
  }
  unnamed_ = false;
  // A failed close may mean the bytes never arrived (e.g. on a network file system).
  if (!lift_file::CloseStaged(std::exchange(fd_, -1))) {
    Discard();
    lift_file::WriteFailed();
  }
}

}  // namespace liftconv
