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

// ASCII text in UTF-16 LE, without a byte-order mark.
inline std::string Utf16(std::string_view text) {
  std::string bytes;
  for (const char c : text) bytes += {c, '\0'};
  return bytes;
}

}  // namespace liftconv::testing
