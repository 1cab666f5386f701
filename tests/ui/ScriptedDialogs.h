#pragma once
// A stand-in for the modal windows: file dialogs answer from a script, error boxes are recorded.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/UserDialogs.h"

namespace liftconv {

class ScriptedDialogs final : public UserDialogs {
 public:
  struct Box {
    std::string Caption;
    std::string Text;
  };

  ScriptedDialogs() { SetUserDialogs(this); }
  ~ScriptedDialogs() override { SetUserDialogs(nullptr); }

  // The next file dialog chooses `name`.
  void Choose(std::string name) { answers_.emplace_back(std::move(name)); }
  // The next file dialog is cancelled.
  void Cancel() { answers_.emplace_back(std::nullopt); }

  std::optional<std::string> ShowFileDialog(const FileDialogRequest& request) override {
    requests.push_back(request);
    if (answers_.empty()) {
      unexpected = true;
      return std::nullopt;
    }
    std::optional<std::string> answer = answers_.front();
    answers_.pop_front();
    if (onAnswer) onAnswer();
    return answer;
  }

  void ShowErrorBox(const std::string& caption, const std::string& text) override {
    boxes.push_back({caption, text});
    if (onBox) onBox();
  }

  std::vector<FileDialogRequest> requests;
  std::vector<Box> boxes;
  bool unexpected = false;         // a dialog opened with no answer scripted
  std::function<void()> onAnswer;  // runs as a file dialog gives its scripted answer
  std::function<void()> onBox;     // runs as an error box opens

 private:
  std::deque<std::optional<std::string>> answers_;
};

}  // namespace liftconv
