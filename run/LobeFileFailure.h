#pragma once
// A lobe's file that a flow could not read or convert, for the program to tell on that file.

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace liftconv {

// A lobe's file that could not be read or converted: its name, and the failure itself for the
// program to word (a SettingFault in its own names for the settings).
class LobeFileFailure : public std::runtime_error {
 public:
  LobeFileFailure(std::string file, std::exception_ptr failure)
      : std::runtime_error("a lobe's file failed"),
        file_(std::move(file)),
        failure_(std::move(failure)) {}
  const std::string& File() const { return file_; }
  const std::exception_ptr& Failure() const { return failure_; }

 private:
  std::string file_;
  std::exception_ptr failure_;
};

}  // namespace liftconv
