#pragma once
// The application object and the form. A form is built from a stored description: its caption,
// place, size and font, and one table of components with their kind, place, size, caption, tab
// order and the name of the form's method that handles their click.

#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Classes.h"
#include "platform/StdCtrls.h"

class QApplication;
class QMainWindow;
class QObject;
class QScrollArea;

namespace liftconv {

enum class ComponentKind { Label, Memo, Button, OpenDialog, SaveDialog };

struct ComponentDescription {
  std::string_view Name;
  ComponentKind Kind;
  // Within the form's client area, in pixels at 96 pixels per inch. A dialog's place is where
  // it sat in the designer and means nothing at run time.
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::string_view Caption = {};
  int TabOrder = NoTabStop;
  TScrollStyle ScrollBars = TScrollStyle::ssNone;
  std::string_view OnClick = {};  // the name of the form's method, "" for none

  static constexpr int NoTabStop = -1;
};

struct FormDescription {
  std::string_view Caption;
  // The outer rectangle on the screen, frame included.
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::string_view FontName;  // a sans-serif font stands in where this one is missing
  int FontPointSize = 0;
  std::span<const ComponentDescription> Components;
};

// A method of a form that its description may name as a component's OnClick.
struct FormMethod {
  std::string_view Name;  // "Button1Click"
  TNotifyEvent Handler;
};

// A window built from its description. Resizing moves and stretches nothing; made smaller than
// its components, the window scrolls.
class TForm : public TComponent {
 public:
  // Builds the components and binds each OnClick that the description names to the method of
  // that name. A name that none of `methods` has fails here, with std::logic_error, rather than
  // leave a button that silently does nothing.
  explicit TForm(const FormDescription& description, std::span<const FormMethod> methods = {});
  ~TForm() override;

  // Shows the window at its stored place and size, the focus on the first control in tab order.
  void Show();
  void Close();

  // From now on a local file dropped anywhere on the window, panes included, goes to `handler`
  // as its full name, at the event edge. Until this is called the window takes no drops of
  // files.
  void AcceptFileDrops(std::function<void(const std::string&)> handler);

  QMainWindow* Window() const { return window_.get(); }
  // The fixed-size surface that holds the components, inside the scrolling client area.
  QWidget* Canvas() const { return canvas_; }
  QScrollArea* ScrollArea() const { return scrollArea_; }
  const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }

 protected:
  // The component of that name, of kind T; throws std::logic_error when the description has
  // none.
  template <class T>
  T* Component(std::string_view name) const {
    for (const auto& component : components_)
      if (component->Name == name)
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    throw std::logic_error("The form has no component " + std::string(name));
  }

 private:
  void BindEvents(const FormDescription& description, std::span<const FormMethod> methods);

  std::unique_ptr<QMainWindow> window_;
  QScrollArea* scrollArea_ = nullptr;
  QWidget* canvas_ = nullptr;
  QWidget* firstTabStop_ = nullptr;
  std::unique_ptr<QObject> outerSize_;
  std::unique_ptr<QObject> fileDrops_;
  std::vector<std::unique_ptr<TComponent>> components_;
};

// The one road of a failure that nothing else caught, shared by the edge of every event handler
// and the program's last-resort catch clauses: a standard exception goes to the application's
// HandleException as it is, anything else as an Exception with an empty message, so that its box
// shows no text. With no application, or when the box itself fails, the message goes to standard
// error instead.
void ReportFailure(const std::exception_ptr& failure);

// Runs `handler` at the edge of an event once the message loop takes its next turn: how work
// handed to the program from outside (a file on the command line) reaches the window like a
// click.
void PostToEventLoop(std::function<void()> handler);

// Long work follows within this event: the windows are repainted at once, so that a closed
// dialog leaves no stale picture behind, and the cursor shows that the program is busy until
// the event ends (before any error box opens).
void ShowBusyUntilEventEnds();

// True when Qt has somewhere to show a window: DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM set.
// Without one Qt would abort, so the program checks first and says so plainly.
bool DisplayConfigured();

class TApplication {
 public:
  // Opens the display. When the display cannot be opened it writes why to standard error and
  // ends the process with status 1. The first TApplication becomes the global Application.
  TApplication(int& argc, char** argv);
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

  // Creates a form of class T and stores it in `reference`; the first becomes the main form.
  template <class T>
  void CreateForm(T*& reference) {
    auto form = std::make_unique<T>();
    reference = form.get();
    if (mainForm_ == nullptr) mainForm_ = form.get();
    forms_.push_back(std::move(form));
  }

  // Shows the main form and processes events until it is closed; returns the loop's status.
  int Run();

  // Where an exception that left an event handler arrives: passed on to ShowException.
  void HandleException(const std::exception& failure);
  // The error box: the failure's message with the full-stop rule, captioned with Title.
  void ShowException(const std::exception& failure);

  // The application's title, the caption of every error box.
  std::string Title;

  TForm* MainForm() const { return mainForm_; }

 private:
  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<QObject> localeWatch_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
};

extern TApplication* Application;

}  // namespace liftconv
