#pragma once
// Lift files on disk: loading one into pane text, and writing pane text to an output file.
// A file is open only inside one call and is closed on every path.

#include <cstddef>
#include <string>
#include <string_view>

#include "PaneText.h"

namespace liftconv {

// The whole file, read in one go.
// Fails with EFOpenError "Cannot open file NAME" (NAME as passed; also for a folder) and with
// EReadError "Stream read error" when a read fails after the open.
std::string ReadFileBytes(const std::string& fileName);

// ReadFileBytes then MakePaneText. A text over `capacity` bytes fails with EInvalidOperation
// "Text exceeds memo capacity".
std::string LoadPaneText(const std::string& fileName, std::size_t capacity = PaneCapacity);

// Writes `text` byte for byte as the file `fileName`, creating or replacing it. The bytes go to
// a new file in the same folder, reach the disk, and only then take the final name, so a failed
// save leaves any earlier file untouched and no temporary file behind. A name that is a symbolic
// link writes the file it points to; a replaced file keeps its permission bits; a file without
// write permission is never replaced.
// Fails with EFCreateError "Cannot create file NAME" and EWriteError "Stream write error".
void SavePaneText(const std::string& fileName, std::string_view text);

}  // namespace liftconv
