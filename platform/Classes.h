#pragma once
// The roots of every component: TObject, the sender of an event, and TComponent, a named part of
// a form. TNotifyEvent is the shape of every event handler ("Button1Click(Sender)").

#include <functional>
#include <string>

namespace liftconv {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// An event handler: takes the component that raised the event.
using TNotifyEvent = std::function<void(TObject* sender)>;

class TComponent : public TObject {
 public:
  explicit TComponent(std::string name) : Name(std::move(name)) {}

  // The name the form description gives it: "memo1", "Button1".
  const std::string Name;
};

}  // namespace liftconv
