// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <stdexcept>

#include "fake_backend.h"
#include "vcl/application.h"
#include "vcl/description.h"
#include "vcl/utf8.h"

namespace {

using vcl_test::FakeLog;

// Checks how a form is built from its text description, using the recording back end. The fixture
// installs that back end and creates TFrm_Test, whose constructor binds its fields and handler by
// name. LoadDescription then matches those names against the text, fills the pointers and creates
// the peers, and the tests compare the form with the log. Failures inside CreateForm end the
// process, so those tests run as death tests with a log and back end of their own.
class TFrm_Test : public vcl::TForm {
 public:
  vcl::TTntMemo* Memo = nullptr;
  vcl::TButton* Button = nullptr;
  int clicks = 0;
  vcl::TObject* last_sender = nullptr;
  void ButtonClick(vcl::TObject* Sender) {
    ++clicks;
    last_sender = Sender;
  }
  explicit TFrm_Test(vcl::TComponent* Owner) : vcl::TForm(Owner) {
    BindField("Memo", Memo);
    BindField("Button", Button);
    BindEvent("ButtonClick", this, &TFrm_Test::ButtonClick);
  }
};

// Both strings in Lines.Strings end up followed by a line break, so the memo starts with
// "one\r\ntwo\r\n".
constexpr const char* kGood =
    "object Frm_Test: TFrm_Test\n"
    "  Caption = 'T'\n"
    "  Visible = True\n"
    "  object Memo: TTntMemo\n"
    "    Lines.Strings = (\n      'one'\n      'two')\n"
    "  end\n"
    "  object Button: TButton\n"
    "    Caption = 'Go'\n"
    "    OnClick = ButtonClick\n"
    "  end\n"
    "end\n";

class FormLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    // The back end has to be in place before a form is made with the application as its owner.
    vcl::Application->InitializeWith(
        std::make_unique<vcl_test::FakeApplicationPeer>(log, u"/usr/bin/zorvane"));
    form = new TFrm_Test(vcl::Application);
  }
  void TearDown() override { vcl::Application->Shutdown(); }

  // A fixture member, so it is still alive when TearDown shuts down the application whose peers
  // refer to it.
  FakeLog log;
  TFrm_Test* form = nullptr;
};

TEST_F(FormLoading, BuildsTheControlsInTabOrderBindsThemAndShowsAVisibleForm) {
  form->LoadDescription(kGood, "test.dfm");
  EXPECT_EQ(form->ClassName(), "TFrm_Test");
  EXPECT_EQ(log.created, (std::vector<std::string>{"form", "memo Memo", "button Button"}));
  // One show, from Visible = True in the description.
  EXPECT_EQ(log.shows, 1);
  ASSERT_NE(form->Memo, nullptr);
  ASSERT_NE(form->Button, nullptr);
  EXPECT_EQ(static_cast<std::u16string>(form->Memo->Text), u"one\r\ntwo\r\n");
  EXPECT_EQ(form->Button->Caption, u"Go");
  EXPECT_EQ(log.buttons.at(0).narrow_caption, "Go");
  EXPECT_EQ(log.title, u"zorvane");
  EXPECT_EQ(log.icon, "MAINICON");
}

TEST_F(FormLoading, ABrokenDescriptionCreatesNoWindowAtAll) {
  // Names must match both ways: a control without a field fails, and so does a field without a
  // control. The case with Width = -1 also lacks a Button, yet expects the Width message, so a bad
  // value is reported ahead of a missing control.
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"object Frm_Test: TFrm_Other\nend\n", "not a TFrm_Test"},
      {"object Frm_Test: TFrm_Test\n  object Memo: TTntMemo\n  end\n  object Button: TButton\n"
       "  end\n  object Extra: TTntMemo\n  end\nend\n",
       "Extra: no field"},
      {"object Frm_Test: TFrm_Test\n  object Memo: TButton\n  end\n  object Button: TButton\n"
       "  end\nend\n",
       "Memo: the field bound to this name is not a TButton"},
      {"object Frm_Test: TFrm_Test\n  object Memo: TTntMemo\n  end\nend\n",
       "Button: the description has no control"},
      {"object Frm_Test: TFrm_Test\n  object Memo: TTntMemo\n  end\n  object Button: TButton\n"
       "    OnClick = Button2Click\n  end\nend\n",
       "Button.OnClick: no handler Button2Click"},
      {"object Frm_Test: TFrm_Test\n  object Memo: TTntMemo\n    Width = -1\n  end\nend\n",
       "Memo.Width: bad value"},
      {"object Frm_Test: TFrm_Test\n  object Memo: TTntMemo\n    AccessibleName = Input\n"
       "  end\n  object Button: TButton\n  end\nend\n",
       "Memo.AccessibleName: bad value: expected a string"},
      {"object Frm_Test: TFrm_Test\n  object Memo: TTntMemo\n  end\n  object Button: TButton\n"
       "    AccessibleDescription = 1\n  end\nend\n",
       "Button.AccessibleDescription: bad value: expected a string"},
  };
  // All cases load into the same form. That works because a refused description leaves it as it
  // was: no peer created, Memo still null and Loaded() false, so the next case starts afresh.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      form->LoadDescription(c.text, "test.dfm");
      ADD_FAILURE() << "accepted";
    } catch (const vcl::DescriptionError& error) {
      // Only part of the message is compared, which leaves room for the file and line in front of
      // it.
      EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
    }
    EXPECT_TRUE(log.created.empty());
    EXPECT_EQ(form->Memo, nullptr);
    EXPECT_FALSE(form->Loaded());
  }
}

TEST_F(FormLoading, WritingTheTextAMemoHoldsDoesNotWriteAtAll) {
  form->LoadDescription(kGood, "test.dfm");
  form->Memo->Text = u"one\r\ntwo\r\n";
  // The memo already holds this text from loading, so the assignment stops at the comparison.
  EXPECT_EQ(log.memo_writes, 0);
  // Lacks the final line break, so it differs from the held text and is written once; the repeat
  // below is not.
  form->Memo->Text = u"one\r\ntwo";
  EXPECT_EQ(log.memo_writes, 1);
  form->Memo->Text = u"one\r\ntwo";
  EXPECT_EQ(log.memo_writes, 1);
  // The memo is asked whether it holds the text; its text is never copied out for that.
  EXPECT_EQ(log.memo_reads, 0);
}

TEST_F(FormLoading, APressRunsTheBoundHandlerWithTheButtonAsSender) {
  form->LoadDescription(kGood, "test.dfm");
  ASSERT_NE(vcl_test::last_button, nullptr);
  vcl_test::last_button->on_click();
  EXPECT_EQ(form->clicks, 1);
  EXPECT_EQ(form->last_sender, form->Button);
}

TEST_F(FormLoading, AnErrorInAHandlerShowsTheBoxCaptionedWithTheTitleAndTheProgramGoesOn) {
  form->LoadDescription(kGood, "test.dfm");
  // The expected texts show that a full stop is added to "Disk full", and that a thrown int, which
  // carries no message, still gets a box.
  const struct {
    std::function<void()> raise;
    std::u16string text;
  } cases[] = {
      {[] { throw std::bad_alloc(); }, u"Out of memory."},
      {[] { throw std::runtime_error("Disk full"); }, u"Disk full."},
      {[] { throw 42; }, u"Unknown error."},
  };
  for (const auto& c : cases) {
    // Holding c by reference is enough, as the press comes within the same round of the loop.
    form->Button->OnClick = [&c](vcl::TObject*) { c.raise(); };
    vcl_test::last_button->on_click();
  }
  // Stops the test here if a box is absent, since the loop below indexes three entries.
  ASSERT_EQ(log.error_boxes.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(log.error_boxes[i].first, u"zorvane");
    EXPECT_EQ(log.error_boxes[i].second, cases[i].text);
  }
  // Still there: the next press runs normally.
  form->Button->OnClick = [this](vcl::TObject* sender) { form->ButtonClick(sender); };
  vcl_test::last_button->on_click();
  // The throwing handlers replaced ButtonClick, so only this last press is counted.
  EXPECT_EQ(form->clicks, 1);
}

TEST_F(FormLoading, DestroyingTheApplicationsFormsLeavesNoMainForm) {
  delete form;
  // Made by its constructor and not through CreateForm, so it does not become the main form
  // either.
  form = new TFrm_Test(vcl::Application);
  EXPECT_EQ(vcl::Application->MainForm(), nullptr);
}

// Both slashes separate folders, and only the last dot starts an extension: "my.tool.bin" gives
// "my.tool". A dot at the very start does not count, so ".hidden" stays whole.
TEST(Title, IsTheExecutablesFileNameWithoutFoldersOrExtension) {
  const struct {
    std::u16string path;
    std::u16string title;
  } cases[] = {
      {u"/usr/bin/zorvane", u"zorvane"},
      {u"C:\\Program Files\\Zorvane\\zorvane.exe", u"zorvane"},
      {u"/opt/x/my.tool.bin", u"my.tool"},
      {u"/home/u/.hidden", u".hidden"},
      {u"zorvane", u"zorvane"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vcl::TitleFromExecutablePath(c.path), c.title);
  }
}

}  // namespace

namespace {

class TFrm_Broken : public vcl::TForm {
 public:
  explicit TFrm_Broken(vcl::TComponent* Owner) : vcl::TForm(Owner) {}
};

// The unknown property stands on the second line of the text, which is where the "broken.dfm:2" in
// the expected message comes from.
const vcl::EmbeddedResource kBrokenDescription{
    "TFRM_BROKEN", "broken.dfm", "object Frm_Broken: TFrm_Broken\n  Colour = clRed\nend\n"};
// Registered during static initialisation, before any test runs, so that CreateForm can find the
// description by the form's class.
const vcl::ResourceRegistration kBrokenRegistration(kBrokenDescription);

// Runs in the child process of a death test. CreateForm is expected to exit with code 1, so
// nothing is shut down afterwards. Peer can be replaced to observe the error box.
template <class Form, class Peer = vcl_test::FakeApplicationPeer>
void CreateWithFakeBackEnd() {
  FakeLog log;
  vcl::Application->InitializeWith(std::make_unique<Peer>(log, u"/usr/bin/zorvane"));
  Form* form = nullptr;
  vcl::Application->CreateForm(form);
}

class TFrm_Named : public vcl::TForm {
 public:
  explicit TFrm_Named(vcl::TComponent* Owner) : vcl::TForm(Owner) {}
};

// A description file named in UTF-8 ("\u7C21.dfm").
const vcl::EmbeddedResource kNamedDescription{
    "TFRM_NAMED", "\xE7\xB0\xA1.dfm", "object Frm_Named: TFrm_Named\n  Colour = clRed\nend\n"};
const vcl::ResourceRegistration kNamedRegistration(kNamedDescription);

// Shows the error box on standard error, where the dying program's words are seen.
class BoxPrintingPeer : public vcl_test::FakeApplicationPeer {
 public:
  using FakeApplicationPeer::FakeApplicationPeer;
  void ShowErrorBox(std::u16string_view, std::u16string_view text) override {
    // EXPECT_EXIT matches its pattern against the child's standard error, so the box text has to
    // be printed there, turned back into UTF-8.
    std::fprintf(stderr, "box: %s\n", vcl::ToUtf8(text).c_str());
  }
};

TEST(FormCreationDeathTest, ABrokenDescriptionEndsTheProgramNamingFileLineAndProperty) {
  EXPECT_EXIT(
      CreateWithFakeBackEnd<TFrm_Broken>(), ::testing::ExitedWithCode(1),
      "zorvane: cannot create the window: broken.dfm:2: Frm_Broken.Colour: unknown property");
}

// The box reads the message as UTF-8, not each byte as a character of its own.
TEST(FormCreationDeathTest, TheErrorBoxReadsTheMessageAsUtf8) {
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EXIT((CreateWithFakeBackEnd<TFrm_Named, BoxPrintingPeer>()), ::testing::ExitedWithCode(1),
              "box: \xE7\xB0\xA1\\.dfm:2: Frm_Named.Colour: unknown property");
}

// TFrm_Test has no registration here; the fixture's tests hand their text straight to
// LoadDescription instead.
TEST(FormCreationDeathTest, AFormWithoutADescriptionEndsTheProgram) {
  EXPECT_EXIT(CreateWithFakeBackEnd<TFrm_Test>(), ::testing::ExitedWithCode(1),
              "TFrm_Test: no description is built into the program");
}

}  // namespace
