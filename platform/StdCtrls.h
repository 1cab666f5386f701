#pragma once
// The controls of a form: TMemo (a pane of 8-bit text, its content reached through its Lines),
// TButton and TLabel. Each wraps one Qt widget placed on the form's canvas.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "core/LiftProfile.h"
#include "platform/Classes.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace liftconv {

// A component that the user sees: one widget, placed in pixels within the form's client area.
class TControl : public TComponent {
 public:
  ~TControl() override;

  void SetBounds(int left, int top, int width, int height);
  QWidget* Widget() const { return widget_; }

 protected:
  TControl(std::string name, QWidget* widget);

 private:
  QPointer<QWidget> widget_;
};

// The lines of a pane. The pane holds one 8-bit text with CR LF between lines; each byte shows
// as the Latin-1 character of the same code. Count and the indexed read give the logical lines
// of that text (between line breaks, however the pane wraps them on the screen).
class TStrings {
 public:
  explicit TStrings(QPlainTextEdit& pane);
  TStrings(const TStrings&) = delete;
  TStrings& operator=(const TStrings&) = delete;
  ~TStrings();

  // Replaces the pane text with the file's text (line breaks made CR LF, cut at NUL). On failure
  // the pane keeps its text.
  void LoadFromFile(const std::string& fileName);
  // Writes the pane text byte for byte, creating or replacing the file.
  void SaveToFile(const std::string& fileName) const;

  // The number of lines: "" -> 0, "a\r\n" -> 1, "a\r\nb" -> 2, "a\r\n\r\n" -> 2.
  int Count() const;
  // Line `index`, 0 <= index < Count(), without its line break.
  const std::string& operator[](int index) const;

  void Clear();
  // Appends `line` and CR LF at the end of the pane text.
  void Add(std::string_view line);

  // Between BeginUpdate and its EndUpdate the pane's appends stay off the screen and reach it
  // together, in one step, at the EndUpdate: how a table of a million lines goes into a pane.
  // Updates nest; anything that reads the pane meanwhile sees every line added so far. Pair them
  // as try/catch does, so that a failure between them still ends the update.
  void BeginUpdate();
  void EndUpdate();

  // The whole pane text: "a\r\nb\r\n" after Clear, Add("a"), Add("b").
  std::string Text() const;

 private:
  void Flush() const;
  void Show(std::string text) const;
  void Forget() const;

  QPlainTextEdit& pane_;
  QMetaObject::Connection watch_;
  int updateCount_ = 0;
  // Appends not yet on the screen; text_ and lines_ cache what the screen holds until the user
  // or a command changes it.
  mutable std::string pending_;
  mutable std::optional<std::string> text_;
  mutable std::optional<LineList> lines_;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A pane: editable, wrapped at its right edge, Enter inserts a line break, Tab moves the focus.
// A typed or pasted character without an 8-bit form becomes "?" at once.
class TMemo : public TControl {
 public:
  TMemo(std::string name, QWidget* parent);
  ~TMemo() override;

  void SetScrollBars(TScrollStyle style);
  QPlainTextEdit* Pane() const;

 private:
  std::unique_ptr<TStrings> lines_;

 public:
  TStrings* const Lines;
};

class TButton : public TControl {
 public:
  TButton(std::string name, QWidget* parent);

  void SetCaption(std::string_view caption);
  QPushButton* Button() const;

  // Runs on every click; an exception that leaves it goes to the application's error box.
  TNotifyEvent OnClick;
};

// Static text that sizes itself to its caption in the form's font.
class TLabel : public TControl {
 public:
  TLabel(std::string name, QWidget* parent);

  void SetCaption(std::string_view caption);
  QLabel* Label() const;
};

}  // namespace liftconv
