#pragma once
// Commands beyond the form's buttons: an entry added to a pane's context menu, and a shortcut
// key of a form's window. Their handlers run at the event edge, as a button's click does.

#include <functional>
#include <string_view>

#include <QKeySequence>

class QAction;
class QWidget;

#include "platform/Classes.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

namespace liftconv {

// Adds `caption` at the end of the pane's context menu, after the pane's own entries and a
// separator, with `shortcut` shown beside it; choosing it runs `onClick` with the pane as sender.
void AddPaneMenuItem(TMemo& memo, std::string_view caption, const QKeySequence& shortcut,
                     TNotifyEvent onClick);

// Adds `caption` at the end of the context menu of `widget` (a menu of its own entries only),
// checkable or not; choosing it runs `onTrigger` with the entry's new checked state. Returns the
// entry, owned by the widget.
QAction* AddWidgetMenuItem(QWidget& widget, std::string_view caption, bool checkable,
                           std::function<void(bool checked)> onTrigger);

// Runs `onPress` with the form as sender when `key` is pressed in the form's window, wherever
// the focus is in it.
void AddFormShortcut(TForm& form, const QKeySequence& key, TNotifyEvent onPress);

}  // namespace liftconv
