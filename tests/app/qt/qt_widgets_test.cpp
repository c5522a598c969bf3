// SPDX-License-Identifier: GPL-3.0-or-later
// What only the Qt back end has: the widget kinds and settings behind the
// behaviours, Qt's own line separators, the font and the icon.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFontInfo>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "Unit_Zorvane.h"
#include "driver.h"
#include "vcl/application.h"
#include "vcl/qt/error_box.h"
#include "vcl/qt/peers.h"

namespace app_test {
namespace {

// Checks the Qt widgets directly, past the Driver interface. SetUp starts the form through the
// driver and keeps its top-level widget. The tests then act either through the driver, through
// QTest on a widget, or by assigning the form's Text, and compare what the widget and the form
// report. Each test gets a new driver and a new form, so texts, counts and undo history do not
// carry over.
class QtWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    // The code page is chosen before the form is made. If the locale is missing, the assertion
    // ends SetUp and the test body is skipped, though TearDown still runs.
    ASSERT_TRUE(driver_->UseDefaultCodePage(936));
    driver_->Start();
    window_ = dynamic_cast<vcl::qt::FormPeer*>(Frm_Zorvane->Peer())->widget();
  }
  void TearDown() override { driver_->Stop(); }

  QPlainTextEdit* Edit(const char* name) const {
    return window_->findChild<QPlainTextEdit*>(QString::fromLatin1(name));
  }

  std::unique_ptr<Driver> driver_ = CreateDriver();
  QWidget* window_ = nullptr;
};

// A QDialog would bring its own handling of Enter and Escape and make its push buttons
// auto-default, so that Enter could press the button from elsewhere. That is why both the window's
// class and the button's two flags are checked.
TEST_F(QtWidgets, TheWindowIsAPlainTopLevelWidgetAndTheButtonNeverADefault) {
  EXPECT_TRUE(window_->isWindow());
  EXPECT_EQ(qobject_cast<QDialog*>(window_), nullptr);
  auto* button = window_->findChild<QPushButton*>(QStringLiteral("Button1"));
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->autoDefault());
  EXPECT_FALSE(button->isDefault());
  for (const char* name : {"TntMemo1", "TntMemo2"}) {
    QPlainTextEdit* edit = Edit(name);
    ASSERT_NE(edit, nullptr) << name;
    // Tab moves to the next control instead of inserting a tab character.
    EXPECT_TRUE(edit->tabChangesFocus()) << name;
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << name;
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << name;
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth) << name;
    EXPECT_FALSE(edit->isReadOnly()) << name;
    EXPECT_EQ(edit->frameShadow(), QFrame::Sunken) << name;
  }
}

// Shift+Enter puts U+2028 inside the current block instead of starting a new one, so it must not
// be read back as CR LF as a block boundary is. The keys go to the focused control, so the test
// also relies on TntMemo2 having the focus after Start.
TEST_F(QtWidgets, ShiftEnterGivesALineSeparatorThatComesThroughAsItIs) {
  driver_->TypeText(u"a");
  driver_->PressKey(Key::kEnter, kShift);
  driver_->TypeText(u"b");
  EXPECT_EQ(static_cast<std::u16string>(Frm_Zorvane->TntMemo2->Text), u"a\u2028b");
}

// A CR LF pair counts as one break, and a CR or LF alone as one each. In the third case a, CR LF,
// LF, b, CR holds three breaks, so three CR LF pairs are read back, the last of them after b.
TEST_F(QtWidgets, ALoneCrOrLfIsWrittenAsALineBreak) {
  const struct {
    std::u16string written;
    std::u16string read;
  } cases[] = {
      {u"a\rb", u"a\r\nb"},
      {u"a\nb", u"a\r\nb"},
      {u"a\r\n\nb\r", u"a\r\n\r\nb\r\n"},
      {u"\n", u"\r\n"},
  };
  for (const auto& c : cases) {
    Frm_Zorvane->TntMemo2->Text = c.written;
    EXPECT_EQ(static_cast<std::u16string>(Frm_Zorvane->TntMemo2->Text), c.read);
  }
}

TEST_F(QtWidgets, TheBoxesUseTheCjkSansAtTheDescribedPixelHeight) {
  for (const char* name : {"TntMemo1", "TntMemo2"}) {
    const QFont font = Edit(name)->font();
    EXPECT_EQ(font.pixelSize(), 11) << name;
    // QFont holds only what was asked for; QFontInfo tells which font was really found, so a
    // substitute for a font that is not installed fails here.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("WenQuanYi Micro Hei")) << name;
  }
}

// Every size of the icon file, so that a title bar takes the 16-pixel image
// rather than the 32-pixel one scaled down.
TEST_F(QtWidgets, TheApplicationShowsItsIconInEverySize) {
  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
  // Equal cache keys mean the window shows the application's icon itself, not another one that
  // merely has the same sizes.
  EXPECT_EQ(window_->windowIcon().cacheKey(), icon.cacheKey());
}

// The clipboard's formats and text after one edit command.
struct Copied {
  QStringList formats;
  QString text;
};
// Copies the values out, because the clipboard owns the mime data and may replace it. With no data
// both members stay empty.
Copied OnTheClipboard() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) return {};
  return {data->formats(), data->text()};
}

// Runs the memo's own context menu and picks the action named so in it.
void PickFromContextMenu(QPlainTextEdit& edit, const char* action) {
  // Queued before the event is sent. The callers read the result as soon as sendEvent returns, so
  // this has to run in the menu's own loop while the event is still being handled.
  QTimer::singleShot(0, [action] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // Looked up by object name, which does not depend on the language of the menu's labels.
    QAction* chosen = menu->findChild<QAction*>(QString::fromLatin1(action));
    // Closed before the check below, so that a missing action fails the test instead of leaving
    // the menu open.
    menu->close();
    ASSERT_NE(chosen, nullptr) << action;
    chosen->trigger();
  });
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                          edit.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&edit, &event);
}

// An assignment is skipped just when the new text equals, unit for unit, what the memo would read
// back. So writing a, LF, b over a, CR LF, b still writes although the result reads the same, and
// a space does not count as equal to U+00A0.
TEST_F(QtWidgets, OnlyTheTextTheMemoReadsBackAsCountsAsEqual) {
  const struct {
    std::u16string held;
    std::u16string written;
    bool writes;
  } cases[] = {
      {u"a\r\nb", u"a\r\nb", false},
      {u"a\r\nb", u"a\nb", true},
      {u"a\r\nb", u"a\rb", true},
      {u"a\r\n", u"a\r\n", false},
      {u"a\r\n", u"a", true},
      {u"a", u"a\r\n", true},
      {u"", u"", false},
      {u"ab", u"a", true},
      {u"ab", u"abc", true},
      {u"a\u00A0\u2028b\r\n\r\nc", u"a\u00A0\u2028b\r\n\r\nc", false},
      {u"a\u00A0b", u"a b", true},
  };
  for (const auto& c : cases) {
    Frm_Zorvane->TntMemo2->Text = c.held;
    // Taken after the held text is in place, so its own notifications are not counted. The check
    // asks whether the count moved, not by how much.
    const int before = driver_->ChangeNotifications(Control::kTntMemo2);
    Frm_Zorvane->TntMemo2->Text = c.written;
    EXPECT_EQ(driver_->ChangeNotifications(Control::kTntMemo2) != before, c.writes)
        << testing::PrintToString(c.held) << " then " << testing::PrintToString(c.written);
  }
}

TEST_F(QtWidgets, CopyAndCutGivePlainTextOnlyFromTheKeysAndTheMenu) {
  QPlainTextEdit* edit = Edit("TntMemo1");
  // The memo's CR LF reaches the clipboard as a single LF, while the no-break space before it must
  // survive.
  const QString line = QString::fromUtf16(u"\u7B80\u4F53\u8F6C\u7E41\u4F53\u00A0\n");
  for (const char* how : {"key", "menu"}) {
    SCOPED_TRACE(how);
    Frm_Zorvane->TntMemo1->Text = u"\u7B80\u4F53\u8F6C\u7E41\u4F53\u00A0\r\n";
    edit->setFocus();
    edit->selectAll();
    // Emptied before each command, so a copy that does nothing cannot pass on what an earlier one
    // left.
    QGuiApplication::clipboard()->clear();
    if (std::string_view(how) == "key") {
      QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    } else {
      PickFromContextMenu(*edit, "edit-copy");
    }
    const Copied copied = OnTheClipboard();
    EXPECT_EQ(copied.formats, QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(copied.text, line);

    QGuiApplication::clipboard()->clear();
    if (std::string_view(how) == "key") {
      QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    } else {
      PickFromContextMenu(*edit, "edit-cut");
    }
    const Copied cut = OnTheClipboard();
    EXPECT_EQ(cut.formats, QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(cut.text, line);
    EXPECT_EQ(static_cast<std::u16string>(Frm_Zorvane->TntMemo1->Text), u"");
  }
}

TEST_F(QtWidgets, PasteFromTheKeysAndTheMenuInsertsThePlainTextAtTheCaret) {
  QPlainTextEdit* edit = Edit("TntMemo2");
  for (const char* how : {"key", "menu"}) {
    SCOPED_TRACE(how);
    Frm_Zorvane->TntMemo2->Text = u"ab";
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    // End and then Left put the caret between a and b. Pasting 1, CR LF, 2 there must give a1, CR
    // LF, 2b, with the pair taken as one line break.
    QTest::keyClick(edit, Qt::Key_Left);
    QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2"));
    if (std::string_view(how) == "key") {
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
      PickFromContextMenu(*edit, "edit-paste");
    }
    EXPECT_EQ(static_cast<std::u16string>(Frm_Zorvane->TntMemo2->Text), u"a1\r\n2b");
  }
}

TEST_F(QtWidgets, UndoIsKeptUpToTheLimitAndNotForALargerText) {
  QPlainTextEdit* edit = Edit("TntMemo2");
  // Lines of 64 characters, the line break counted as one.
  std::u16string line(63, u'a');
  line += u"\r\n";
  // The number of whole lines that fit the limit. Going 16 lines to either side moves 16 * 64 =
  // 1024 characters away from it, so the one typed character cannot tip the result.
  const auto limit_lines = static_cast<std::size_t>(vcl::qt::MemoEdit::kUndoLimit) / 64;
  for (const std::size_t lines : {limit_lines - 16, limit_lines + 16}) {
    SCOPED_TRACE(lines);
    std::u16string text;
    for (std::size_t i = 0; i < lines; ++i) text += line;
    Frm_Zorvane->TntMemo2->Text = text;
    edit->moveCursor(QTextCursor::End);
    // This letter is the edit that undo is asked to take back. Below the limit it disappears and
    // the assigned text remains; above it undo has nothing to take back and the letter stays.
    QTest::keyClick(edit, Qt::Key_B);
    ASSERT_EQ(static_cast<std::u16string>(Frm_Zorvane->TntMemo2->Text), text + u"b");
    edit->undo();
    EXPECT_EQ(static_cast<std::u16string>(Frm_Zorvane->TntMemo2->Text),
              lines < limit_lines ? text : text + u"b");
  }
}

// Caption, text and buttons stand between lines of dashes. A single & marks the access key and is
// dropped, && becomes one &, and each label is followed by three spaces: &Yes and R&&D give "Yes
// R&D   ".
TEST(ErrorBox, CopiesTheLayoutOfAWindowsMessageBox) {
  const QString dashes = QStringLiteral("---------------------------\n");
  EXPECT_EQ(vcl::qt::MessageBoxCopyText(QStringLiteral("zorvane"), QStringLiteral("Out of memory."),
                                        {QStringLiteral("&OK")}),
            dashes + "zorvane\n" + dashes + "Out of memory.\n" + dashes + "OK   \n" + dashes);
  // Every button in order; "&&" shows an ampersand.
  EXPECT_EQ(vcl::qt::MessageBoxCopyText(QStringLiteral("a"), QStringLiteral("b"),
                                        {QStringLiteral("&Yes"), QStringLiteral("R&&D")}),
            dashes + "a\n" + dashes + "b\n" + dashes + "Yes   R&D   \n" + dashes);
}

}  // namespace
}  // namespace app_test
