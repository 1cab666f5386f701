#pragma once
// Files dropped onto a window: a filter on the whole application that takes the drag of a local
// file anywhere on that one window, panes included.

#include <functional>
#include <memory>
#include <string>

class QObject;
class QWidget;

namespace liftconv {

// The filter, to be installed on the application: a dropped local file goes to `handler` as its
// full name, at the event edge, with the busy cursor; other drags (text between panes) go on as
// before.
std::unique_ptr<QObject> MakeFileDropFilter(QWidget& window,
                                            std::function<void(const std::string&)> handler);

}  // namespace liftconv
