#pragma once
// The failures of the conversion and of the file layer. Every failure is an exception of one of
// these kinds, carrying the exact message that the user sees (the window's error box adds its
// full stop itself). Nothing below catches them: the window's event edge and the command-line
// tool do.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace liftconv {

// Base of every failure that the tool reports with a message of its own.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }

  // Index (from 0) of the input line at fault, or NoLine. Kept apart from the message so that
  // the window shows the message as it stands while `liftconv` can say FILE:LINE:.
  static constexpr std::ptrdiff_t NoLine = -1;
  std::ptrdiff_t LineIndex() const noexcept { return lineIndex_; }
  void SetLineIndex(std::ptrdiff_t index) noexcept { lineIndex_ = index; }

 private:
  std::string message_;
  std::ptrdiff_t lineIndex_ = NoLine;
};

// A text that is not a number: "'1,5' is not a valid floating point value".
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A number beyond the double range: "Floating point overflow".
class EOverflow : public Exception {
 public:
  using Exception::Exception;
};

// A lift file with no peak to lay the tables out from (no values, or every value below zero).
class ELiftDataError : public Exception {
 public:
  using Exception::Exception;
};

// "Cannot open file NAME": the input file cannot be opened.
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};

// "Cannot create file NAME": an output file cannot be created or replaced.
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};

// "Stream read error": the input file was opened but could not be read.
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

// "Stream write error": not every byte of an output file reached the disk.
class EWriteError : public Exception {
 public:
  using Exception::Exception;
};

// "Text exceeds memo capacity": a loaded text does not fit its pane.
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// "UTF-16 text: save it as UTF-8 or ANSI": a file in an encoding of 16-bit units, whose text
// would stop at its first zero byte.
class EEncodingError : public Exception {
 public:
  using Exception::Exception;
};

// The message that the user sees for any exception: ours carry their own, std::bad_alloc is
// "Out of memory", anything else gives its what() text.
std::string FailureMessage(const std::exception& failure);

}  // namespace liftconv
