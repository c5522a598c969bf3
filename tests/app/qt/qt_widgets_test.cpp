// What only the Qt back end has: the widget kinds and settings behind the
// behaviours, Qt's own line separators, the font and the icon.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "Unit_Zorvane.h"
#include "driver.h"
#include "vcl/application.h"
#include "vcl/qt/peers.h"

namespace app_test {
namespace {

class QtWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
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
    EXPECT_TRUE(edit->tabChangesFocus()) << name;
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << name;
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << name;
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth) << name;
    EXPECT_FALSE(edit->isReadOnly()) << name;
    EXPECT_EQ(edit->frameShadow(), QFrame::Sunken) << name;
  }
}

TEST_F(QtWidgets, ShiftEnterGivesALineSeparatorThatComesThroughAsItIs) {
  driver_->TypeText(u"a");
  driver_->PressKey(Key::kEnter, kShift);
  driver_->TypeText(u"b");
  EXPECT_EQ(static_cast<std::u16string>(Frm_Zorvane->TntMemo2->Text), u"a\u2028b");
}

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
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("WenQuanYi Micro Hei")) << name;
  }
}

// Every size of the icon file, so that a title bar takes the 16-pixel image
// rather than the 32-pixel one scaled down.
TEST_F(QtWidgets, TheApplicationShowsItsIconInEverySize) {
  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
  EXPECT_EQ(window_->windowIcon().cacheKey(), icon.cacheKey());
}

}  // namespace
}  // namespace app_test
