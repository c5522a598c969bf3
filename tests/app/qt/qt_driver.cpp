// SPDX-License-Identifier: GPL-3.0-or-later
// The driver of the behaviours for the Qt back end: QTest events to the real
// widgets, read back from the widgets themselves.
#include <locale.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <map>

#include "Unit_Zorvane.h"
#include "driver.h"
#include "vcl/application.h"
#include "vcl/qt/peers.h"

namespace app_test {
namespace {

// Gives the name newlocale() takes for a code page, for example 950 gives zh_TW.BIG5. Any other
// number gives null, which makes UseDefaultCodePage return false before it touches the thread's
// locale.
const char* LocaleFor(unsigned code_page) {
  switch (code_page) {
    case 936:
      return "zh_CN.GBK";
    case 950:
      return "zh_TW.BIG5";
    case 1252:
      return "en_US.ISO-8859-1";
    default:
      return nullptr;
  }
}

// Widget() looks controls up by this text, so it must equal the object name set on the real
// widget.
const char* ObjectName(Control control) {
  switch (control) {
    case Control::kTntMemo1:
      return "TntMemo1";
    case Control::kTntMemo2:
      return "TntMemo2";
    case Control::kButton1:
      return "Button1";
    default:
      return "";
  }
}

std::u16string ToU16(const QString& text) { return text.toStdU16String(); }

// Drives the form through its own Qt widgets. Start keeps the form's top-level widget in window_,
// and the other methods find the memos and the button below it by object name. Keys, typing and
// clicks run inside WhileAnsweringBoxes, which records a message box in last_box_ until
// TakeLastMessageBox hands it over. Start must have succeeded before the window or its controls
// are used; WindowVisible alone checks for a null window_.
class QtDriver final : public Driver {
 public:
  // A locale must not be freed while the thread still uses it, so the thread goes back to the
  // global locale first.
  ~QtDriver() override {
    if (thread_locale_ != nullptr) {
      uselocale(LC_GLOBAL_LOCALE);
      freelocale(thread_locale_);
    }
  }

  bool UseDefaultCodePage(unsigned code_page) override {
    const char* name = LocaleFor(code_page);
    if (name == nullptr) return false;
    locale_t locale = newlocale(LC_ALL_MASK, name, nullptr);
    // newlocale() returns null when the system has no such locale installed; the one in force then
    // stays.
    if (locale == nullptr) return false;
    // The new locale is put in force before the old one is freed, because until then the thread is
    // still using the old one.
    uselocale(locale);
    if (thread_locale_ != nullptr) freelocale(thread_locale_);
    thread_locale_ = locale;
    return true;
  }

  void Start() override {
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Frm_Zorvane);
    auto* peer = dynamic_cast<vcl::qt::FormPeer*>(Frm_Zorvane->Peer());
    // A peer of another kind makes the cast null; Start then returns with window_ null and nothing
    // connected.
    window_ = peer != nullptr ? peer->widget() : nullptr;
    if (window_ == nullptr) return;
    if (!QTest::qWaitForWindowExposed(window_) || !QTest::qWaitForWindowActive(window_)) {
      qWarning("the window was not shown and activated in time");
    }
    // Counting starts here, after CreateForm, so changes made while the form was being built are
    // not included.
    notifications_.clear();
    for (Control memo : {Control::kTntMemo1, Control::kTntMemo2}) {
      // With window_ as the context object the connection ends when the window is destroyed.
      QObject::connect(Edit(memo), &QPlainTextEdit::textChanged, window_,
                       [this, memo] { ++notifications_[memo]; });
    }
    ProcessEvents();
  }

  void Stop() override {
    delete Frm_Zorvane;
    Frm_Zorvane = nullptr;
    window_ = nullptr;
    // Lets events left over from the destruction run before the recorded box is dropped, so that
    // no box carries over to the next Start.
    ProcessEvents();
    last_box_.reset();
  }

  void ProcessEvents() override {
    // Posted events go first, then whatever the window system and the timers have ready.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }

  void PressKey(Key key, unsigned modifiers) override {
    QWidget* target = QApplication::focusWidget();
    // With no focused widget the key goes to the window itself.
    if (target == nullptr) target = window_;
    Qt::KeyboardModifiers qt_modifiers;
    if (modifiers & kShift) qt_modifiers |= Qt::ShiftModifier;
    if (modifiers & kControl) qt_modifiers |= Qt::ControlModifier;
    if (modifiers & kAlt) qt_modifiers |= Qt::AltModifier;
    WhileAnsweringBoxes([&] {
      switch (key) {
        case Key::kTab:
          QTest::keyClick(target, Qt::Key_Tab, qt_modifiers);
          break;
        case Key::kEnter:
          QTest::keyClick(target, Qt::Key_Return, qt_modifiers);
          break;
        case Key::kSpace:
          QTest::keyClick(target, Qt::Key_Space, qt_modifiers);
          break;
        case Key::kEscape:
          QTest::keyClick(target, Qt::Key_Escape, qt_modifiers);
          break;
        case Key::kBackspace:
          QTest::keyClick(target, Qt::Key_Backspace, qt_modifiers);
          break;
        case Key::kEnd:
          QTest::keyClick(target, Qt::Key_End, qt_modifiers);
          break;
        case Key::kLetterA:
          QTest::keyClick(target, Qt::Key_A, qt_modifiers);
          break;
      }
    });
  }

  void TypeText(std::u16string_view text) override {
    // The target is taken once, so the whole text goes to the control that had the focus at the
    // start.
    QWidget* target = QApplication::focusWidget();
    WhileAnsweringBoxes(
        [&] { QTest::keyClicks(target, QString::fromStdU16String(std::u16string(text))); });
  }

  void Click(Control control) override {
    QWidget* widget = Widget(control);
    // Without a position, QTest clicks the centre of the widget.
    WhileAnsweringBoxes([&] { QTest::mouseClick(widget, Qt::LeftButton); });
  }

  Control Focused() override {
    ProcessEvents();
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return Control::kNone;
    for (Control control : {Control::kTntMemo1, Control::kTntMemo2, Control::kButton1}) {
      if (focus == Widget(control)) return control;
    }
    return Control::kOther;
  }

  Rect Geometry(Control control) override {
    const QRect r = Widget(control)->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
  }

  // width() and height() leave out the window frame, so this is the client area.
  Size ClientSize() override { return {window_->width(), window_->height()}; }

  // A fixed size is set as equal minimum and maximum; a difference in either direction counts as
  // resizable.
  bool ResizableByEdges() override { return window_->minimumSize() != window_->maximumSize(); }

  bool HasMaximizeBox() override {
    return window_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
  }

  std::u16string WindowCaption() override { return ToU16(window_->windowTitle()); }

  bool WindowVisible() override { return window_ != nullptr && window_->isVisible(); }

  bool Maximize() override {
    window_->showMaximized();
    ProcessEvents();
    return window_->isMaximized();
  }

  std::pair<std::u16string, std::u16string> AccessibleText(Control control) override {
    const QWidget* widget = Widget(control);
    return {ToU16(widget->accessibleName()), ToU16(widget->accessibleDescription())};
  }

  std::vector<Size> WindowIconSizes() override {
    std::vector<Size> sizes;
    for (const QSize& size : window_->windowIcon().availableSizes()) {
      sizes.push_back({size.width(), size.height()});
    }
    return sizes;
  }

  bool FillsWorkArea() override {
    // Containment rather than equality, so a frame that reaches past the screen edges still
    // passes.
    return window_->frameGeometry().contains(window_->screen()->availableGeometry());
  }

  std::u16string NativeText(Control control) override {
    if (control == Control::kButton1) {
      return ToU16(static_cast<QPushButton*>(Widget(control))->text());
    }
    // Lines are the document's blocks; the raw text separates them by U+2029.
    QString text = Edit(control)->document()->toRawText();
    // Raw text is used because toPlainText() would turn U+00A0 into a space and U+2028 into a line
    // feed. Here only the block separator changes: a, U+2029, b becomes a, CR, LF, b.
    text.replace(QChar(0x2029), QStringLiteral("\r\n"));
    return ToU16(text);
  }

  int CaretPosition(Control memo) override { return Edit(memo)->textCursor().position(); }

  // A memo that has sent nothing yet has no entry; the lookup adds one with zero.
  int ChangeNotifications(Control memo) override { return notifications_[memo]; }

  void Undo(Control memo) override {
    Edit(memo)->undo();
    ProcessEvents();
  }

  bool BusyCursorShown() override {
    // Null when no override cursor is set; otherwise the one set last.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
  }

  std::optional<MessageBoxSeen> TakeLastMessageBox() override {
    auto box = last_box_;
    last_box_.reset();
    return box;
  }

 private:
  // Searches all descendants of the window and gives null when none has the name.
  QWidget* Widget(Control control) const {
    return window_->findChild<QWidget*>(QString::fromLatin1(ObjectName(control)));
  }
  QPlainTextEdit* Edit(Control control) const {
    return qobject_cast<QPlainTextEdit*>(Widget(control));
  }

  // The error box is modal: it runs its own loop inside the action, where this
  // timer finds it, notes what it shows and presses OK, as a user would.
  template <class Action>
  void WhileAnsweringBoxes(Action action) {
    // The timer repeats, so an action that opens several boxes gets each one answered, and the
    // last one is what stays recorded.
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // A box that is not visible yet is left for a later tick.
      if (box == nullptr || !box->isVisible()) return;
      MessageBoxSeen seen;
      seen.caption = ToU16(box->windowTitle());
      seen.text = ToU16(box->text());
      switch (box->icon()) {
        case QMessageBox::Critical:
          seen.icon = BoxIcon::kError;
          break;
        case QMessageBox::Warning:
          seen.icon = BoxIcon::kWarning;
          break;
        case QMessageBox::Information:
          seen.icon = BoxIcon::kInformation;
          break;
        case QMessageBox::Question:
          seen.icon = BoxIcon::kQuestion;
          break;
        default:
          seen.icon = BoxIcon::kNone;
          break;
      }
      const auto buttons = box->buttons();
      seen.only_ok_button =
          buttons.size() == 1 && box->standardButton(buttons.front()) == QMessageBox::Ok;
      // Read while the box is still up, since closing it lets the program run on and change the
      // cursor.
      seen.busy_cursor = BusyCursorShown();
      // Stored before the click, which ends the box's loop and returns control to the action.
      last_box_ = seen;
      if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
      } else {
        // A box without an OK button must be closed too, or the action would not return.
        box->reject();
      }
    });
    timer.start();
    action();
    // Runs before the timer stops, so a box opened by an event that was still pending is answered
    // as well.
    ProcessEvents();
    timer.stop();
  }

  QWidget* window_ = nullptr;
  // Owned; null until UseDefaultCodePage first succeeds.
  locale_t thread_locale_ = nullptr;
  std::map<Control, int> notifications_;
  std::optional<MessageBoxSeen> last_box_;
};

}  // namespace

// Qt must be gone before the process's exit handlers run.
class ShutdownEnvironment final : public ::testing::Environment {
 public:
  void TearDown() override { vcl::Application->Shutdown(); }
};

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment, so nothing here deletes it.
[[maybe_unused]] const ::testing::Environment* const kShutdown =
    ::testing::AddGlobalTestEnvironment(new ShutdownEnvironment);

std::unique_ptr<Driver> CreateDriver() { return std::make_unique<QtDriver>(); }

}  // namespace app_test
