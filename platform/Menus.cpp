/*
 * Adds commands to widgets' context menus and keys to a form's window by connecting Qt signals to
 * the given handlers. A pane's menu is rebuilt on every request, with its extra entry made anew,
 * while another widget keeps its entries as its own actions and gets a fresh menu listing them.
 * The handlers hold the memo or form by reference, so it must live as long as the connection can
 * fire.
 */
#include "platform/Menus.h"

#include <utility>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShortcut>

#include "platform/internal/EventEdge.h"

namespace liftconv {

void AddPaneMenuItem(TMemo& memo, std::string_view caption, const QKeySequence& shortcut,
                     TNotifyEvent onClick) {
  QPlainTextEdit* pane = memo.Pane();
  // The copy outlives the caller's view, which need not end in NUL.
  const QString text = QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
  pane->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu opens without a nested event loop: the pane's own menu would wait in exec().
  QObject::connect(pane, &QWidget::customContextMenuRequested, pane,
                   [&memo, pane, text, shortcut, onClick](const QPoint& at) {
                     RunAtEventEdge([&] {
                       QMenu* menu = pane->createStandardContextMenu(at);
                       // popup() returns at once, so the menu must free itself on closing; its
                       // added entry goes with it.
                       menu->setAttribute(Qt::WA_DeleteOnClose);
                       menu->addSeparator();
                       QAction* item = menu->addAction(text);
                       item->setShortcut(shortcut);
                       item->setShortcutVisibleInContextMenu(true);
                       QObject::connect(item, &QAction::triggered, pane, [&memo, onClick] {
                         RunAtEventEdge([&] { onClick(&memo); });
                       });
                       // A scroll area reports the position in its viewport's coordinates, not its
                       // own.
                       menu->popup(pane->viewport()->mapToGlobal(at));
                     });
                   });
}

QAction* AddWidgetMenuItem(QWidget& widget, std::string_view caption, bool checkable,
                           std::function<void(bool checked)> onTrigger) {
  const QString text = QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
  // The policy marks the handler as connected: a second entry on the same widget skips this block,
  // so one request opens one menu.
  if (widget.contextMenuPolicy() != Qt::CustomContextMenu) {
    widget.setContextMenuPolicy(Qt::CustomContextMenu);
    // As the panes' menu: it opens without a nested event loop.
    QObject::connect(&widget, &QWidget::customContextMenuRequested, &widget,
                     [&widget](const QPoint& at) {
                       RunAtEventEdge([&] {
                         auto* menu = new QMenu(&widget);
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         // Read at each opening, so entries added later appear too; the widget
                         // owns them, and they survive the menu's deletion.
                         menu->addActions(widget.actions());
                         menu->popup(widget.mapToGlobal(at));
                       });
                     });
  }
  auto* item = new QAction(text, &widget);
  item->setCheckable(checkable);
  widget.addAction(item);
  // For an entry that isn't checkable, `checked` is always false.
  QObject::connect(item, &QAction::triggered, &widget,
                   [onTrigger = std::move(onTrigger)](bool checked) {
                     RunAtEventEdge([&] { onTrigger(checked); });
                   });
  return item;
}

void AddFormShortcut(TForm& form, const QKeySequence& key, TNotifyEvent onPress) {
  // The window owns the shortcut, so the key and its connection end with the window.
  auto* shortcut = new QShortcut(key, form.Window());
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(
      shortcut, &QShortcut::activated, shortcut,
      [&form, onPress = std::move(onPress)] { RunAtEventEdge([&] { onPress(&form); }); });
}

}  // namespace liftconv
