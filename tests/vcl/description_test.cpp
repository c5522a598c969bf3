// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "vcl/description.h"
#include "vcl/form_plan.h"
#include "vcl/resources.h"

namespace {

using vcl::ControlPlan;
using vcl::DescriptionError;
using vcl::FormPlan;

// Runs form descriptions through the parser and the planner and compares the resulting plan, or
// the DescriptionError thrown, with what is expected. ParseDescription turns the text into a tree
// of objects, and PlanForm turns that tree into a form with its controls in tab order. Both steps
// get the same file name, so an error from either can name the file. The main window's test uses
// the compiled-in description, the string test stops after the parser, and the others plan short
// texts written in place.
FormPlan Plan(std::string_view text) {
  return vcl::PlanForm(vcl::ParseDescription(text, "test.dfm"), "test.dfm");
}

TEST(MainWindowDescription, HoldsEveryValueOfTheWindowAndItsControls) {
  const vcl::EmbeddedResource* description = vcl::FindResource("TFrm_Zorvane");
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->file, "Unit_Zorvane.dfm");
  // The resource's own file name is passed on, so that an error in it would point at the real
  // description. A DescriptionError is not caught here and fails the test.
  const FormPlan plan = vcl::PlanForm(vcl::ParseDescription(description->bytes, description->file),
                                      description->file);
  EXPECT_EQ(plan.name, "Frm_Zorvane");
  EXPECT_EQ(plan.class_name, "TFrm_Zorvane");
  EXPECT_EQ(plan.spec.caption, u"Frm_Zorvane");
  EXPECT_EQ(plan.spec.client_width, 343);
  EXPECT_EQ(plan.spec.client_height, 270);
  EXPECT_TRUE(plan.spec.fixed_single_border);
  EXPECT_EQ(plan.spec.color, 0x8000000Fu);
  EXPECT_EQ(plan.spec.font.name, u"MS Sans Serif");
  EXPECT_EQ(plan.spec.font.height, -11);
  EXPECT_EQ(plan.spec.font.charset, 1);
  EXPECT_EQ(plan.spec.font.color, 0x80000008u);
  EXPECT_TRUE(plan.visible);

  // Stops the test on a wrong count, since the loops below index three controls.
  ASSERT_EQ(plan.controls.size(), 3u);
  const struct {
    const char* name;
    ControlPlan::Kind kind;
    vcl::backend::Bounds bounds;
    int charset;
  } expected[] = {
      {"TntMemo2", ControlPlan::Kind::kMemo, {32, 160, 281, 97}, 134},
      {"TntMemo1", ControlPlan::Kind::kMemo, {32, 16, 281, 81}, 134},
      {"Button1", ControlPlan::Kind::kButton, {88, 104, 121, 49}, 1},
  };
  // The index is also the expected tab order, so the table must list the controls in that order
  // and not from top to bottom: TntMemo2 comes first although its top is 160 and that of TntMemo1
  // is 16.
  for (int i = 0; i < 3; ++i) {
    const ControlPlan& control = plan.controls[static_cast<std::size_t>(i)];
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(control.name, expected[i].name);
    EXPECT_EQ(control.tab_order, i);
    EXPECT_EQ(control.kind, expected[i].kind);
    // Compared side by side, so that a failure tells which measure is off.
    EXPECT_EQ(control.bounds.left, expected[i].bounds.left);
    EXPECT_EQ(control.bounds.top, expected[i].bounds.top);
    EXPECT_EQ(control.bounds.width, expected[i].bounds.width);
    EXPECT_EQ(control.bounds.height, expected[i].bounds.height);
    EXPECT_EQ(control.font.name, u"MS Sans Serif");
    EXPECT_EQ(control.font.height, -11);
    EXPECT_EQ(control.font.charset, expected[i].charset);
    EXPECT_EQ(control.font.color, 0x80000008u);
  }
  // What a screen reader is told, in English as stored.
  const std::u16string accessible[3][2] = {
      {u"Output", u"The converted text: Big5 bytes read in the locale's code page"},
      {u"Input", u"Simplified Chinese text to convert"},
      {u"Convert", u"Converts the input box's text into the output box"},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(plan.controls[i].accessible_name, accessible[i][0]);
    EXPECT_EQ(plan.controls[i].accessible_description, accessible[i][1]);
  }
  EXPECT_EQ(plan.controls[0].initial_text, u"");
  // The text of a filled memo ends with a line break after its last line as well, while the empty
  // memo above has none.
  EXPECT_EQ(plan.controls[1].initial_text, u"\u7B80\u4F53\u8F6C\u7E41\u4F53\r\n");
  EXPECT_EQ(plan.controls[2].caption, u"\u7C21\u9AD4\u8F49\u7E41\u9AD4");
  EXPECT_EQ(plan.controls[2].on_click, "Button1Click");
}

// A literal is a run of quoted parts and # codes joined without a separator. A doubled quote
// stands for one quote, and a code is a decimal UTF-16 unit: #31616 is 0x7B80 and #20307 is
// 0x4F53. A four-byte UTF-8 sequence becomes a surrogate pair. The #0 row gives its length, 2,
// because a string built from a plain pointer would end at the zero.
TEST(DescriptionStrings, JoinQuotedUtf8AndCharacterCodes) {
  const struct {
    const char* literal;
    std::u16string value;
  } cases[] = {
      {"''", u""},
      {"'it''s'", u"it's"},
      {"#31616#20307", u"\u7B80\u4F53"},
      {"'a'#13#10'b'", u"a\r\nb"},
      {"'\xE7\xAE\x80'", u"\u7B80"},
      {"'\xF0\x9F\x98\x80'", u"\U0001F600"},
      {"#0'x'", std::u16string(u"\0x", 2)},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("object F: TF\n  Caption = ") + c.literal + "\nend\n";
    const vcl::ObjectNode node = vcl::ParseDescription(text, "test.dfm");
    // Must hold before the first property is read below.
    ASSERT_EQ(node.properties.size(), 1u) << c.literal;
    EXPECT_EQ(node.properties[0].value.string, c.value) << c.literal;
  }
}

// B is described first but has TabOrder 1, so it follows M. B sets no font and takes the form's
// -20; M keeps its own -9. N also sets -9, but its ParentFont = True overrides that and it ends
// with -20.
TEST(DescriptionControls, ComeInTabOrderAndTakeTheFormsFontUnlessTheyHaveTheirOwn) {
  const FormPlan plan = Plan(
      "object F: TF\n"
      "  Font.Height = -20\n"
      "  object B: TButton\n    TabOrder = 1\n  end\n"
      "  object M: TTntMemo\n    TabOrder = 0\n    Font.Height = -9\n  end\n"
      "  object N: TTntMemo\n    TabOrder = 2\n    Font.Height = -9\n    ParentFont = True\n  end\n"
      "end\n");
  ASSERT_EQ(plan.controls.size(), 3u);
  EXPECT_EQ(plan.controls[0].name, "M");
  EXPECT_EQ(plan.controls[0].font.height, -9);
  EXPECT_EQ(plan.controls[1].name, "B");
  EXPECT_EQ(plan.controls[1].font.height, -20);
  EXPECT_EQ(plan.controls[2].name, "N");
  EXPECT_EQ(plan.controls[2].font.height, -20);
}

// Each broken description names the file, the line and the property.
TEST(BrokenDescriptions, AreRefusedWithFileLineAndProperty) {
  const struct {
    const char* text;
    int line;
    const char* property;
    const char* problem;
  } cases[] = {
      {"", 1, "", "expected 'object'"},
      {"object F: TF\n  Caption = 'x'\n", 3, "", "missing 'end'"},
      {"object F: TF\nend\nend\n", 3, "", "text after the last 'end'"},
      {"object F TF\nend\n", 1, "", "expected ':'"},
      {"object F: TF\n  Colour = clRed\nend\n", 2, "F.Colour", "unknown property"},
      {"object F: TF\n  Left 1\nend\n", 2, "Left", "expected '='"},
      {"object F: TF\n  Left =", 2, "Left", "missing value"},
      {"object F: TF\n  Left = abc\nend\n", 2, "F.Left", "bad value"},
      {"object F: TF\n  Left = 'abc'\nend\n", 2, "F.Left", "bad value"},
      {"object F: TF\n  Left = 12ab\nend\n", 2, "", "malformed number"},
      {"object F: TF\n  Left = 99999999999\nend\n", 2, "", "number too large"},
      {"object F: TF\n  Left = 1\n  Left = 2\nend\n", 3, "F.Left", "set twice"},
      {"object F: TF\n  BorderStyle = bsFancy\nend\n", 2, "F.BorderStyle", "bad value"},
      {"object F: TF\n  Position = 3\nend\n", 2, "F.Position", "bad value"},
      {"object F: TF\n  Visible = Yes\nend\n", 2, "F.Visible", "bad value"},
      {"object F: TF\n  Color = clPurpleHaze\nend\n", 2, "F.Color", "bad value"},
      {"object F: TF\n  Font.Charset = 300\nend\n", 2, "F.Font.Charset", "bad value"},
      {"object F: TF\n  Font.Style = [fsBold]\nend\n", 2, "F.Font.Style", "only []"},
      {"object F: TF\n  Font.Style = [fsBold\nend\n", 3, "Font.Style", "expected ','"},
      {"object F: TF\n  ClientWidth = 0\nend\n", 2, "F.ClientWidth", "out of range"},
      {"object F: TF\n  Caption = 'abc\nend\n", 2, "", "unterminated string"},
      {"object F: TF\n  Caption = '\xC3('\nend\n", 2, "", "not valid UTF-8"},
      {"object F: TF\n  Caption = '\xED\xA0\x80'\nend\n", 2, "", "not valid UTF-8"},
      {"object F: TF\n  Caption = #65536\nend\n", 2, "", "malformed character code"},
      {"object F: TF\n  Caption = ~\nend\n", 2, "", "unexpected character"},
      {"object F: TF\n  object M: TMemo\n  end\nend\n", 2, "M", "unknown class TMemo"},
      {"object F: TF\n  object M: TTntMemo\n    Caption = 'x'\n  end\nend\n", 3, "M.Caption",
       "unknown property"},
      {"object F: TF\n  object B: TButton\n    Lines.Strings = ('x')\n  end\nend\n", 3,
       "B.Lines.Strings", "unknown property"},
      {"object F: TF\n  object M: TTntMemo\n    Lines.Strings = ('a' 1)\n  end\nend\n", 3,
       "Lines.Strings", "expected a string"},
      {"object F: TF\n  object M: TTntMemo\n    Lines.Strings = 'a'\n  end\nend\n", 3,
       "M.Lines.Strings", "bad value"},
      {"object F: TF\n  object B: TButton\n    OnClick = 'Click'\n  end\nend\n", 3, "B.OnClick",
       "bad value"},
      {"object F: TF\n  object M: TTntMemo\n    object N: TTntMemo\n    end\n  end\nend\n", 3, "M",
       "holds no objects"},
      {"object F: TF\n  object M: TTntMemo\n  end\n  object M: TButton\n  end\nend\n", 4, "M",
       "name used twice"},
      {"object F: TF\n  object M: TTntMemo\n    TabOrder = 1\n  end\n  object N: TTntMemo\n"
       "    TabOrder = 1\n  end\nend\n",
       5, "N.TabOrder", "tab orders"},
      {"object F: TF\n  object M: TTntMemo\n    TabOrder = 5\n  end\nend\n", 2, "M.TabOrder",
       "tab orders"},
      // n controls take 0 to n-1: n itself is one too many.
      {"object F: TF\n  object M: TTntMemo\n  end\n  object N: TTntMemo\n    TabOrder = 2\n  end\n"
       "end\n",
       4, "N.TabOrder", "tab orders"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // The plan is thrown away; reaching the next line already means the broken text was
      // accepted.
      Plan(c.text);
      // Records the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const DescriptionError& error) {
      const std::string what = error.what();
      EXPECT_EQ(error.line(), c.line) << what;
      // rfind from position 0 can match only at the very start, so this checks a prefix such as
      // "test.dfm:3: " and not a mention further on.
      EXPECT_EQ(what.rfind("test.dfm:" + std::to_string(c.line) + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.problem), std::string::npos) << what;
      // An empty property in the table means that the row makes no demand on it, not that the
      // error must have none. Otherwise the name has to appear both in property() and in the
      // message, and a part is enough: "Left" would also match "F.Left".
      if (*c.property != '\0') {
        EXPECT_NE(error.property().find(c.property), std::string::npos) << what;
        EXPECT_NE(what.find(c.property), std::string::npos) << what;
      }
    }
  }
}

// Found while writing the table above: `Left =` with nothing after it took the
// next line's `end` as its value and then reported a missing `end`.
TEST(BrokenDescriptions, AValueIsNeverTakenFromTheNextLine) {
  try {
    Plan("object F: TF\n  Left =\nend\n");
    ADD_FAILURE() << "accepted";
  } catch (const DescriptionError& error) {
    // Compares the whole message, and with it the layout of file, line, property and problem,
    // where the table above looks only for parts.
    EXPECT_STREQ(error.what(), "test.dfm:2: Left: missing value");
  }
}

}  // namespace
