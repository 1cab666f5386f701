#include "platform/StdCtrls.h"

#include <algorithm>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include "core/LineBreak.h"
#include "core/PaneLines.h"
#include "files/LiftFile.h"
#include "platform/internal/EventEdge.h"

namespace liftconv {
namespace {

constexpr char16_t Latin1Last = 0xFF;
constexpr char Unrepresentable = '?';
// The longest line that a pane wraps at word boundaries; see WrapModeFor.
constexpr std::size_t LongestWordWrappedLine = 4096;

bool IsLineSeparator(QChar c) {
  return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

bool HasNo8BitForm(QChar c) {
  return c.unicode() > Latin1Last && !IsLineSeparator(c);
}

// Typed or pasted text as the pane may hold it: every character without an 8-bit form becomes
// "?", and Qt's own separators become plain line breaks.
QString EightBitInput(QString text) {
  for (QChar& c : text) {
    if (IsLineSeparator(c))
      c = u'\n';
    else if (c.unicode() > Latin1Last)
      c = QChar(u'?');
  }
  return text;
}

// Qt wraps a long run without a break opportunity at word boundaries in time quadratic in its
// length (it seeks the run's end again for every display line): one line of 250,000 digits held
// the window for half a minute, one of 10 MB for hours. Such a run is broken anywhere in either
// mode, so a text with a line that long is wrapped anywhere, in time linear in its length.
QTextOption::WrapMode WrapModeFor(std::string_view paneText) {
  std::size_t start = 0;
  while (start < paneText.size()) {
    std::size_t end = paneText.find(LineBreak, start);
    if (end == std::string_view::npos) end = paneText.size();
    if (end - start > LongestWordWrappedLine) return QTextOption::WrapAnywhere;
    start = end + LineBreak.size();
  }
  return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

bool NeedsEightBitMapping(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > Latin1Last; });
}

// The Qt editor behind a TMemo.
class PaneEdit final : public QPlainTextEdit {
 public:
  explicit PaneEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    RunAtEventEdge([&] {
      const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
      // Shift+Enter breaks the line like Enter: the pane knows only one kind of line break.
      if ((enter && (event->modifiers() & Qt::ShiftModifier)) ||
          NeedsEightBitMapping(event->text())) {
        const Qt::KeyboardModifiers modifiers =
            enter ? event->modifiers() & ~Qt::ShiftModifier : event->modifiers();
        QKeyEvent mapped(event->type(), event->key(), modifiers, EightBitInput(event->text()),
                         event->isAutoRepeat(), static_cast<quint16>(event->count()));
        QPlainTextEdit::keyPressEvent(&mapped);
        event->setAccepted(mapped.isAccepted());
        return;
      }
      QPlainTextEdit::keyPressEvent(event);
    });
  }

  void inputMethodEvent(QInputMethodEvent* event) override {
    RunAtEventEdge([&] {
      if (!NeedsEightBitMapping(event->commitString())) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
      }
      QInputMethodEvent mapped(event->preeditString(), event->attributes());
      mapped.setCommitString(EightBitInput(event->commitString()), event->replacementStart(),
                             event->replacementLength());
      QPlainTextEdit::inputMethodEvent(&mapped);
    });
  }

  void insertFromMimeData(const QMimeData* source) override {
    RunAtEventEdge([&] {
      if (!source->hasText()) return;
      QMimeData mapped;
      mapped.setText(EightBitInput(source->text()));
      QPlainTextEdit::insertFromMimeData(&mapped);
    });
  }
};

// The Qt button behind a TButton. Qt presses a focused button with Space only (outside dialogs);
// here Enter and the keypad's Enter press it too, as a focused button is pressed on the
// platform the window was written for.
class EnterPressButton final : public QPushButton {
 public:
  explicit EnterPressButton(QWidget* parent) : QPushButton(parent) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier && !event->isAutoRepeat()) {
      event->accept();
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

QString ToQString(std::string_view paneText) {
  return QString::fromLatin1(paneText.data(), static_cast<qsizetype>(paneText.size()));
}

}  // namespace

// --- TControl ---

TControl::TControl(std::string name, QWidget* widget)
    : TComponent(std::move(name)), widget_(widget) {
  widget_->setObjectName(QString::fromStdString(Name));
}

TControl::~TControl() {
  delete widget_.data();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

// --- TStrings ---

TStrings::TStrings(QPlainTextEdit& pane) : pane_(pane) {
  watch_ = QObject::connect(pane_.document(), &QTextDocument::contentsChanged, &pane_,
                            [this] { Forget(); });
}

TStrings::~TStrings() {
  QObject::disconnect(watch_);
}

void TStrings::LoadFromFile(const std::string& fileName) {
  std::string text = LoadPaneText(fileName);
  pending_.clear();
  Show(std::move(text));
}

void TStrings::SaveToFile(const std::string& fileName) const {
  SavePaneText(fileName, Text());
}

int TStrings::Count() const {
  Flush();
  if (!lines_) lines_ = PaneLines(Text());
  return static_cast<int>(lines_->size());
}

const std::string& TStrings::operator[](int index) const {
  Flush();
  if (!lines_) lines_ = PaneLines(Text());
  return lines_->at(static_cast<std::size_t>(index));
}

void TStrings::Clear() {
  pending_.clear();
  Show(std::string());
}

void TStrings::Add(std::string_view line) {
  pending_.append(line).append(LineBreak);
  if (updateCount_ == 0) Flush();
}

void TStrings::BeginUpdate() {
  ++updateCount_;
}

void TStrings::EndUpdate() {
  if (updateCount_ > 0 && --updateCount_ == 0) Flush();
}

std::string TStrings::Text() const {
  Flush();
  if (text_) return *text_;
  const QString raw = pane_.document()->toRawText();
  std::string text;
  text.reserve(static_cast<std::size_t>(raw.size()) + static_cast<std::size_t>(raw.size() / 8));
  for (const QChar c : raw) {
    if (IsLineSeparator(c))
      text.append(LineBreak);
    else
      text.push_back(HasNo8BitForm(c) ? Unrepresentable : static_cast<char>(c.unicode()));
  }
  text_ = text;
  return text;
}

void TStrings::Flush() const {
  if (pending_.empty()) return;
  std::string appended;
  appended.swap(pending_);
  if (pane_.document()->isEmpty()) {
    Show(std::move(appended));
    return;
  }
  std::optional<std::string> before = text_;
  QTextCursor end(pane_.document());
  end.movePosition(QTextCursor::End);
  end.insertText(ToQString(appended));
  if (before) text_ = *before + appended;
}

void TStrings::Show(std::string text) const {
  // The editor takes CR LF as one line break, so the text goes in as it stands.
  pane_.setWordWrapMode(WrapModeFor(text));
  pane_.setPlainText(ToQString(text));
  text_ = std::move(text);
  lines_.reset();
}

void TStrings::Forget() const {
  text_.reset();
  lines_.reset();
}

// --- TMemo ---

TMemo::TMemo(std::string name, QWidget* parent)
    : TControl(std::move(name), new PaneEdit(parent)),
      lines_(std::make_unique<TStrings>(*Pane())),
      Lines(lines_.get()) {}

TMemo::~TMemo() = default;

void TMemo::SetScrollBars(TScrollStyle style) {
  const bool vertical = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
  const bool horizontal = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
  Pane()->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // A wrapped pane never scrolls sideways; a horizontal bar would only ever show empty.
  Pane()->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

QPlainTextEdit* TMemo::Pane() const {
  return static_cast<QPlainTextEdit*>(Widget());
}

// --- TButton ---

TButton::TButton(std::string name, QWidget* parent)
    : TControl(std::move(name), new EnterPressButton(parent)) {
  Button()->setAutoDefault(false);
  QObject::connect(Button(), &QPushButton::clicked, Button(), [this] {
    RunAtEventEdge([this] {
      if (OnClick) OnClick(this);
    });
  });
}

void TButton::SetCaption(std::string_view caption) {
  Button()->setText(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
}

QPushButton* TButton::Button() const {
  return static_cast<QPushButton*>(Widget());
}

// --- TLabel ---

TLabel::TLabel(std::string name, QWidget* parent) : TControl(std::move(name), new QLabel(parent)) {
  Label()->setTextFormat(Qt::PlainText);
  Label()->setFocusPolicy(Qt::NoFocus);
}

void TLabel::SetCaption(std::string_view caption) {
  Label()->setText(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
  Label()->adjustSize();
}

QLabel* TLabel::Label() const {
  return static_cast<QLabel*>(Widget());
}

}  // namespace liftconv
