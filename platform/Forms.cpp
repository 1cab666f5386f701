/*
 * Builds a window from a description and keeps it at its stored outer size. The constructor makes
 * the components on a canvas, binds their clicks, chains the tab stops, then fits the canvas to
 * its contents and puts it inside a scroll area. Two event filters work beside the form: one
 * corrects the size once the frame is known, the other, added on request, takes dropped files.
 * Both refer to the window, so the destructor detaches them first.
 */
#include "platform/Forms.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QMainWindow>
#include <QMargins>
#include <QScrollArea>
#include <QWindow>

#include "platform/Dialogs.h"
#include "platform/internal/FileDrops.h"

namespace liftconv {
namespace {

// The kind of control a description row creates; dialogs are components without a widget.
std::unique_ptr<TComponent> CreateComponent(const ComponentDescription& row, QWidget* canvas) {
  const std::string name(row.Name);
  switch (row.Kind) {
    case ComponentKind::Label: {
      auto label = std::make_unique<TLabel>(name, canvas);
      label->SetBounds(row.Left, row.Top, row.Width, row.Height);
      label->SetCaption(row.Caption);
      return label;
    }
    case ComponentKind::Memo: {
      auto memo = std::make_unique<TMemo>(name, canvas);
      memo->SetBounds(row.Left, row.Top, row.Width, row.Height);
      memo->SetScrollBars(row.ScrollBars);
      return memo;
    }
    case ComponentKind::Button: {
      auto button = std::make_unique<TButton>(name, canvas);
      button->SetBounds(row.Left, row.Top, row.Width, row.Height);
      button->SetCaption(row.Caption);
      return button;
    }
    case ComponentKind::OpenDialog:
      return std::make_unique<TOpenDialog>(name);
    case ComponentKind::SaveDialog:
      return std::make_unique<TSaveDialog>(name);
  }
  // Reached only by a value outside ComponentKind, since every case above returns.
  throw std::logic_error("Unknown component kind for " + name);
}

// The stored size is the outer one, frame included, but a window manager tells the frame's size
// only once the window is on the screen: the client area gives way to it the first time it is
// known.
class OuterSizeKeeper final : public QObject {
 public:
  OuterSizeKeeper(QWidget& window, QSize outer) : window_(window), outer_(outer) {}

  void Apply() {
    // Before the native window exists there is no handle to ask for a frame.
    if (done_ || window_.windowHandle() == nullptr) return;
    const QMargins frame = window_.windowHandle()->frameMargins();
    // Four zero margins count as not known yet; a later event tries again.
    if (frame.isNull()) return;
    // Set before the resize, whose own Resize event comes back through eventFilter to Apply.
    done_ = true;
    // An outer 800 by 600 with margins of 4 left, right and bottom and 30 on top leaves a client
    // area of 792 by 566.
    window_.resize(outer_.width() - frame.left() - frame.right(),
                   outer_.height() - frame.top() - frame.bottom());
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::ActivationChange:
        Apply();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& window_;
  QSize outer_;
  bool done_ = false;
};

}  // namespace

TForm::TForm(const FormDescription& description, std::span<const FormMethod> methods)
    : TComponent("Form"), window_(std::make_unique<QMainWindow>()) {
  window_->setWindowTitle(QString::fromLatin1(description.Caption.data(),
                                              static_cast<qsizetype>(description.Caption.size())));
  QFont font(QString::fromLatin1(description.FontName.data(),
                                 static_cast<qsizetype>(description.FontName.size())));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(description.FontPointSize);
  window_->setFont(font);

  scrollArea_ = new QScrollArea(window_.get());
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  scrollArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  canvas_ = new QWidget;
  // The labels size themselves while they are built, so the canvas has the font before they do.
  canvas_->setFont(font);

  std::vector<std::pair<int, QWidget*>> tabStops;
  for (const ComponentDescription& row : description.Components) {
    components_.push_back(CreateComponent(row, canvas_));
    if (const auto* control = dynamic_cast<const TControl*>(components_.back().get())) {
      // Controls without a tab stop refuse focus by click as well as by Tab.
      if (row.TabOrder != ComponentDescription::NoTabStop)
        tabStops.emplace_back(row.TabOrder, control->Widget());
      else
        control->Widget()->setFocusPolicy(Qt::NoFocus);
    }
  }
  // Needs components_ filled, as it finds each button there by name.
  BindEvents(description, methods);

  // Table order need not be tab order: rows with orders 2, 0, 1 are sorted to 0, 1, 2, then linked
  // in pairs, 0 to 1 and 1 to 2.
  std::sort(tabStops.begin(), tabStops.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < tabStops.size(); ++i)
    QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);

  // The canvas reaches exactly to the components' far edges, so the window scrolls only when it
  // is made smaller than they need.
  QRect extent;
  for (const QObject* child : canvas_->children())
    if (const auto* widget = qobject_cast<const QWidget*>(child)) extent |= widget->geometry();
  // QRect's right() is left + width - 1, so a control at 10 that is 50 wide gives 59 and a canvas
  // 60 wide. With no controls the null rectangle gives -1 + 1 = 0.
  canvas_->setFixedSize(extent.right() + 1, extent.bottom() + 1);
  scrollArea_->setWidget(canvas_);
  scrollArea_->setWidgetResizable(false);
  window_->setCentralWidget(scrollArea_);

  window_->move(description.Left, description.Top);
  window_->resize(description.Width, description.Height);
  outerSize_ =
      std::make_unique<OuterSizeKeeper>(*window_, QSize(description.Width, description.Height));
  window_->installEventFilter(outerSize_.get());
  if (!tabStops.empty()) {
    firstTabStop_ = tabStops.front().second;
    firstTabStop_->setFocus();
  }
}

TForm::~TForm() {
  window_->removeEventFilter(outerSize_.get());
  if (fileDrops_) qApp->removeEventFilter(fileDrops_.get());
  // The components let go of their widgets before the window takes the rest with it.
  components_.clear();
}

void TForm::Show() {
  window_->show();
  // Covers a frame already known after show(); otherwise the filter applies it on a later event.
  // The cast holds because the constructor stores an OuterSizeKeeper here.
  static_cast<OuterSizeKeeper*>(outerSize_.get())->Apply();
  if (firstTabStop_ != nullptr) firstTabStop_->setFocus();
}

void TForm::AcceptFileDrops(std::function<void(const std::string&)> handler) {
  // A second call replaces the handler: the old filter leaves the application before the
  // assignment destroys it.
  if (fileDrops_) qApp->removeEventFilter(fileDrops_.get());
  fileDrops_ = MakeFileDropFilter(*window_, std::move(handler));
  // Drag events go to the widget under the pointer, so the filter sits on the application, not the
  // window.
  qApp->installEventFilter(fileDrops_.get());
  window_->setAcceptDrops(true);
}

void TForm::Close() {
  window_->close();
}

void TForm::BindEvents(const FormDescription& description, std::span<const FormMethod> methods) {
  for (const ComponentDescription& row : description.Components) {
    if (row.OnClick.empty()) continue;
    const auto method = std::find_if(methods.begin(), methods.end(),
                                     [&row](const FormMethod& m) { return m.Name == row.OnClick; });
    if (method == methods.end()) {
      throw std::logic_error("The form has no method " + std::string(row.OnClick) +
                             " for the OnClick of " + std::string(row.Name));
    }
    // Throws too when the row is not a button, as Component checks the type as well as the name.
    Component<TButton>(row.Name)->OnClick = method->Handler;
  }
}

}  // namespace liftconv
