#pragma once
// Contents of hostile lift files, shared by the converter's and the window's tests.

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace liftconv::testing {

// The three tables of a conversion as the bytes of their files.
struct Tables {
  std::string opening;
  std::string closing;
  std::string s96;
};

inline std::string Repeat(std::string_view text, std::size_t times) {
  std::string repeated;
  repeated.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// Bytes without a line break or NUL up to `breakAt`, a NUL there, then anything, NULs included.
inline std::string BinaryBytes(std::size_t breakAt, std::size_t size) {
  std::mt19937 random(20261216);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes = "\x89";  // not a digit, so the first line can never be a number
  while (bytes.size() < breakAt) {
    const char c = static_cast<char>(byte(random));
    if (c != '\0' && c != '\r' && c != '\n') bytes += c;
  }
  bytes += '\0';
  while (bytes.size() < size) bytes += static_cast<char>(byte(random));
  return bytes;
}

// A valid lift file of exactly `size` bytes with CR LF breaks, and its three tables: 0, 178 lines
// of 1.5, the peak 3 on row 180 of the S96 table (so that table needs no fill), then 0.25 to the
// end. With a `width`, every line is padded with leading blanks to that many bytes, CR LF
// included: wide lines keep the line count, and so the work per line, small. The last line takes
// what is left over as leading blanks.
struct SizedLiftFile {
  explicit SizedLiftFile(std::size_t size, std::size_t width = 0) {
    const auto line = [width](std::string_view value, std::size_t extra = 0) {
      const std::size_t padding = width == 0 ? 0 : width - value.size() - 2;
      return std::string(padding + extra, ' ') + std::string(value) + "\r\n";
    };
    const std::string head = line("0") + Repeat(line("1.5"), 178) + line("3");
    const std::size_t tailWidth = line("0.25").size();
    const std::size_t tailLines = (size - head.size()) / tailWidth;
    bytes =
        head + Repeat(line("0.25"), tailLines - 1) + line("0.25", (size - head.size()) % tailWidth);
    tables.opening = "3.0000000000\r\n" + Repeat("1.5000000000\r\n", 178);
    tables.closing = "3.0000000000\r\n" + Repeat("0.2500000000\r\n", tailLines);
    tables.s96 = "0.0000000000\r\n" + Repeat("1.5000000000\r\n", 178) + tables.closing;
  }
  std::string bytes;
  Tables tables;
};

// The tables of the lines 0, 5 and 1: the peak on line 2, so on the S96 table's row 180.
inline Tables ZeroFiveOne() {
  const std::string five = "5.0000000000\r\n", sides = five + "1.0000000000\r\n";
  return {five, sides, Repeat("0.0000000000\r\n", 179) + sides + Repeat("0.0000000000\r\n", 179)};
}

// ASCII text in UTF-16 LE, without a byte-order mark.
inline std::string Utf16(std::string_view text) {
  std::string bytes;
  for (const char c : text) bytes += {c, '\0'};
  return bytes;
}

}  // namespace liftconv::testing
