// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told: the accessible texts a form's description
// gives its controls, looked up in the user's language; the PO reader.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fake_backend.h"
#include "vcl/application.h"
#include "vcl/description.h"
#include "vcl/resource_strings.h"
#include "vcl/utf8.h"

namespace {

// Loads a small form description over a fake backend, with chosen user languages, and checks which
// accessible texts reach the native controls; further tests check the PO reader and the shipped
// translations. Load sets the languages, starts the application and loads the form; the texts told
// to the controls then gather in the log, from which Texts reads them. The application must be
// shut down before the log is emptied for another round.
class TFrm_Named : public vcl::TForm {
 public:
  vcl::TTntMemo* Memo = nullptr;
  vcl::TButton* Button = nullptr;
  // The bound names match the object names in kNamed, so the tests can use Memo and Button once
  // the description is loaded.
  explicit TFrm_Named(vcl::TComponent* Owner) : vcl::TForm(Owner) {
    BindField("Memo", Memo);
    BindField("Button", Button);
  }
};

constexpr const char* kNamed =
    "object Frm_Named: TFrm_Named\n"
    "  Visible = True\n"
    "  object Memo: TTntMemo\n"
    "    AccessibleName = 'Input'\n"
    "    AccessibleDescription = 'Text to convert'\n"
    "  end\n"
    "  object Button: TButton\n"
    "    AccessibleName = 'Convert'\n"
    "  end\n"
    "end\n";

// A language of the tests' own, so that the sources stay ASCII; it lacks
// "Convert".
const vcl::EmbeddedResource kGerman{"TRANSLATION_de_DE", "de_DE.po",
                                    "msgid \"\"\nmsgstr \"Language: de_DE\\n\"\n\n"
                                    "msgid \"Input\"\nmsgstr \"Eingabe\"\n\n"
                                    "msgid \"Text to convert\"\nmsgstr \"Zu wandelnder Text\"\n"};
// Constructed before main runs, so the German texts are registered before a test asks for them. It
// comes after kGerman because objects in one file are initialized in order of definition.
const vcl::ResourceRegistration kGermanRegistration(kGerman);

class AccessibleText : public ::testing::Test {
 protected:
  // The languages are in place before the application starts, and so before the description's
  // texts are looked up.
  void Load(std::vector<std::string> languages) {
    log.languages = std::move(languages);
    vcl::Application->InitializeWith(
        std::make_unique<vcl_test::FakeApplicationPeer>(log, u"/usr/bin/zorvane"));
    // Nothing here deletes the form; the application is passed as its owner.
    form = new TFrm_Named(vcl::Application);
    form->LoadDescription(kNamed, "named.dfm");
  }
  // The test that loops over languages calls this itself after each round and the framework calls
  // it once more at the end, so Shutdown has to bear a second call with nothing started in
  // between.
  void TearDown() override { vcl::Application->Shutdown(); }
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> texts;
    for (const auto& [text, shows] : log.accessible_texts) texts.push_back(text);
    return texts;
  }

  // The fake peer is built on this log. TearDown shuts the application down before the fixture's
  // members are destroyed, so the log is still there during shutdown.
  vcl_test::FakeLog log;
  TFrm_Named* form = nullptr;
};

// One language serves the whole form. With fr_FR, de_DE, zh_TW the first gives nothing and de_DE
// is taken, so "Convert" stays English although zh_TW has it. With zh_TW before de_DE, "Text to
// convert" stays English although de_DE has it.
TEST_F(AccessibleText, TheDescriptionNamesTheControlsInTheUsersFirstTranslatedLanguage) {
  const struct {
    std::vector<std::string> languages;
    std::u16string memo;
    std::u16string button;
  } cases[] = {
      {{}, u"Memo: Input / Text to convert", u"Button: Convert / "},
      {{"fr_FR"}, u"Memo: Input / Text to convert", u"Button: Convert / "},
      // A text the language lacks stays English; a later language is not asked.
      {{"fr_FR", "de_DE", "zh_TW"}, u"Memo: Eingabe / Zu wandelnder Text", u"Button: Convert / "},
      {{"zh_TW", "de_DE"}, u"Memo: \u8F38\u5165 / Text to convert", u"Button: \u8F49\u63DB / "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.languages.empty() ? "no language" : c.languages.front());
    Load(c.languages);
    // Each native control is told its texts once, as the control holds them.
    ASSERT_EQ(Texts(), (std::vector<std::u16string>{c.memo, c.button}));
    EXPECT_EQ(u"Memo: " + static_cast<std::u16string>(form->Memo->AccessibleName) + u" / " +
                  static_cast<std::u16string>(form->Memo->AccessibleDescription),
              c.memo);
    EXPECT_EQ(u"Button: " + static_cast<std::u16string>(form->Button->AccessibleName) + u" / " +
                  static_cast<std::u16string>(form->Button->AccessibleDescription),
              c.button);
    // Before the window shows, so that a screen reader never sees it unnamed.
    for (const auto& [text, shows] : log.accessible_texts) EXPECT_EQ(shows, 0);
    EXPECT_EQ(log.shows, 1);
    // Without a shutdown and a fresh log, the texts and the show count of this round would be
    // added to those of the next, and the expected single show would become two.
    TearDown();
    log = {};
  }
}

TEST_F(AccessibleText, AChangeReachesTheNativeControlAtOnce) {
  Load({});
  // Drops the texts told while loading, so that only the report caused by the change is compared.
  log.accessible_texts.clear();
  form->Memo->AccessibleDescription = u"Changed";
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"Memo: Input / Changed"}));
  EXPECT_EQ(static_cast<std::u16string>(form->Memo->AccessibleName), u"Input");
}

// An empty map means the text was read but held nothing to use, as with untranslated and fuzzy
// entries; nullopt means the whole text was refused. Refusals cover an unknown keyword, an unknown
// escape, an unclosed string, a msgstr without its msgid and a cut-off UTF-8 sequence. The header,
// whose msgid is empty, is not among the entries.
TEST(Translations, ThePoReaderTakesTranslatedEntriesAndRefusesWhatItDoesNotKnow) {
  using Entries = std::map<std::u16string, std::u16string>;
  const struct {
    const char* po;
    std::optional<Entries> entries;
  } cases[] = {
      {"# comment\nmsgid \"\"\nmsgstr \"\"\n\"Language: x\\n\"\n\nmsgid \"a\"\nmsgstr \"b\"\n",
       Entries{{u"a", u"b"}}},
      {"msgid \"\"\n\"long \\\"one\\\"\\n\"\nmsgstr \"\"\n  \"x\\\\y\\t\"\r\n",
       Entries{{u"long \"one\"\n", u"x\\y\t"}}},
      {"msgid \"untranslated\"\nmsgstr \"\"\n#, fuzzy\nmsgid \"f\"\nmsgstr \"g\"\n", Entries{}},
      {"msgid \"\xE8\xBE\x93\"\nmsgstr \"\xE8\xBC\xB8\"\n", Entries{{u"\u8F93", u"\u8F38"}}},
      {"msgctxt \"c\"\nmsgid \"a\"\nmsgstr \"b\"\n", std::nullopt},
      {"msgid \"a\"\nmsgstr \"b\\q\"\n", std::nullopt},
      {"msgid \"a\nmsgstr \"b\"\n", std::nullopt},
      {"msgstr \"b\"\n", std::nullopt},
      {"msgid \"a\"\nmsgstr \"\xE8\xBC\"\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.po);
    EXPECT_EQ(vcl::ReadTranslations(c.po), c.entries);
  }
}

// Every accessible text of the main window's description is translated for
// each language the program ships, and the languages hold the same texts.
TEST(Translations, EveryAccessibleTextOfTheMainWindowIsTranslatedForEachLanguage) {
  const vcl::EmbeddedResource* description = vcl::FindResource("TFRM_ZORVANE");
  ASSERT_NE(description, nullptr);
  const vcl::ObjectNode form = vcl::ParseDescription(description->bytes, description->file);
  // A set drops repeats, so the count of six below also requires the six texts to differ.
  std::set<std::u16string> stored;
  for (const vcl::ObjectNode& control : form.children) {
    for (const vcl::Property& property : control.properties) {
      if (property.name == "AccessibleName" || property.name == "AccessibleDescription") {
        stored.insert(property.value.string);
      }
    }
  }
  // A name and a description for each of the three controls.
  ASSERT_EQ(stored.size(), 6U);
  std::optional<std::set<std::u16string>> first_language;
  for (const char* language : {"TRANSLATION_zh_CN", "TRANSLATION_zh_TW"}) {
    SCOPED_TRACE(language);
    const vcl::EmbeddedResource* resource = vcl::FindResource(language);
    ASSERT_NE(resource, nullptr);
    const auto entries = vcl::ReadTranslations(resource->bytes);
    ASSERT_TRUE(entries.has_value());
    std::set<std::u16string> ids;
    for (const auto& [id, translated] : *entries) ids.insert(id);
    for (const std::u16string& wanted : stored) {
      EXPECT_EQ(ids.count(wanted), 1U) << vcl::ToUtf8(wanted);
    }
    // The loop above finds only missing texts. Comparing whole sets also catches an entry that one
    // language has and the other lacks; the first round has nothing to compare with.
    if (first_language) {
      EXPECT_EQ(ids, *first_language);
    }
    first_language = ids;
  }
}

}  // namespace
