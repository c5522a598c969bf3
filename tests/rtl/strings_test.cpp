// SPDX-License-Identifier: GPL-3.0-or-later
// The wide/narrow bridges follow the calling thread's locale at each conversion, or as it was
// when the event began while one is running.
#include "rtl/strings.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <new>
#include <string>

#include "nls/testing.h"

namespace {

// Switches the calling thread's locale for one scope.
class ThreadLocale {
 public:
  explicit ThreadLocale(const char* name) : locale_(newlocale(LC_ALL_MASK, name, nullptr)) {
    // A constructor cannot report failure by its result, so the test is marked failed and the
    // thread keeps the locale it had; the destructor then has nothing to undo.
    if (locale_ == nullptr) {
      ADD_FAILURE() << "locale " << name << " is not installed (run scripts/setup)";
      return;
    }
    previous_ = uselocale(locale_);
  }
  ~ThreadLocale() {
    if (locale_ == nullptr) return;
    // The old locale goes back first, because a locale must not be freed while a thread still uses
    // it.
    uselocale(previous_);
    freelocale(locale_);
  }
  // A copy would free the same locale a second time.
  ThreadLocale(const ThreadLocale&) = delete;
  ThreadLocale& operator=(const ThreadLocale&) = delete;

 private:
  locale_t locale_;
  locale_t previous_ = nullptr;
};

const std::u16string kSimplified = u"\u7B80\u4F53\u8F6C\u7E41\u4F53\r\n";
const std::string kSimplifiedGbk = "\xBC\xF2\xCC\xE5\xD7\xAA\xB7\xB1\xCC\xE5\r\n";

TEST(Strings, TheDefaultCodePageIsResolvedAtEachConversion) {
  // The default is a marker and not a page number, which leaves the lookup to each conversion.
  EXPECT_EQ(rtl::DefaultCodePage(), nls::CP_THREAD_ACP);
}

TEST(Strings, WhileTheDefaultCodePageIsFixedALocaleSwitchWaitsForTheNextEvent) {
  const std::u16string traditional = u"\u7C21\u9AD4";
  const std::string big5 = "\xC2\xB2\xC5\xE9";
  ThreadLocale gbk("C.UTF-8");
  {
    // Must begin before the locale switch below: it holds on to the page that C.UTF-8 leads to,
    // 936, so the Big5 locale goes unnoticed.
    const rtl::FixedDefaultCodePage event;
    ThreadLocale switched("zh_TW.BIG5");
    EXPECT_EQ(rtl::WideToNarrow(kSimplified), kSimplifiedGbk);
    EXPECT_EQ(rtl::NarrowToWide(kSimplifiedGbk), kSimplified);
    {
      // Begun while the Big5 locale is set, yet it keeps the outer event's page; its end must not
      // release that page either, which the conversion after this block checks.
      const rtl::FixedDefaultCodePage nested;
      EXPECT_EQ(rtl::WideToNarrow(kSimplified), kSimplifiedGbk);
    }
    EXPECT_EQ(rtl::WideToNarrow(kSimplified), kSimplifiedGbk);
  }
  // No event is running here, so the switch takes effect at once.
  ThreadLocale switched("zh_TW.BIG5");
  EXPECT_EQ(rtl::WideToNarrow(traditional), big5);
  // A new event takes the locale in force as it begins, now Big5, and nothing left from the first
  // event.
  const rtl::FixedDefaultCodePage next_event;
  EXPECT_EQ(rtl::NarrowToWide(big5), traditional);
}

TEST(Strings, UnderAUtf8LocaleTheBridgesUseGbk) {
  ThreadLocale locale("C.UTF-8");
  EXPECT_EQ(rtl::WideToNarrow(kSimplified), kSimplifiedGbk);
  EXPECT_EQ(rtl::NarrowToWide(kSimplifiedGbk), kSimplified);
}

TEST(Strings, UnderABig5LocaleTheBridgesUseBig5) {
  ThreadLocale locale("zh_TW.BIG5");
  const std::u16string traditional = u"\u7C21\u9AD4";
  const std::string big5 = "\xC2\xB2\xC5\xE9";
  EXPECT_EQ(rtl::WideToNarrow(traditional), big5);
  EXPECT_EQ(rtl::NarrowToWide(big5), traditional);
}

TEST(Strings, UnderALatinLocaleChineseBecomesTheDefaultCharacter) {
  ThreadLocale locale("en_US.ISO-8859-1");
  EXPECT_EQ(rtl::WideToNarrow(u"a\u7B80b"), "a?b");
  EXPECT_EQ(rtl::NarrowToWide("caf\xE9"), u"caf\u00E9");
}

TEST(Strings, EmptyStaysEmptyAndEmbeddedNulsAreKept) {
  ThreadLocale locale("C.UTF-8");
  EXPECT_EQ(rtl::WideToNarrow(u""), "");
  EXPECT_EQ(rtl::NarrowToWide(""), u"");
  // The explicit length of 3 is needed, as a string built from the bare literal would end at the
  // NUL.
  EXPECT_EQ(rtl::WideToNarrow(std::u16string(u"a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(rtl::NarrowToWide(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

// A conversion that runs out of memory raises out of memory; one whose code
// page is missing gives the empty string, as the platform's result is ignored.
TEST(Strings, OutOfMemoryInTheConversionIsOutOfMemoryAndAMissingCodePageIsEmpty) {
  ThreadLocale locale("C.UTF-8");
  // 936 is the page that the bridges use under C.UTF-8, so both directions meet the failure.
  nls::testing::SetCodePageOutOfMemory(936, true);
  EXPECT_THROW(rtl::WideToNarrow(kSimplified), std::bad_alloc);
  EXPECT_THROW(rtl::NarrowToWide(kSimplifiedGbk), std::bad_alloc);
  // Lifted before the page is made unavailable, so that each failure is seen by itself.
  nls::testing::SetCodePageOutOfMemory(936, false);
  nls::testing::SetCodePageAvailable(936, false);
  EXPECT_EQ(rtl::WideToNarrow(kSimplified), "");
  EXPECT_EQ(rtl::NarrowToWide(kSimplifiedGbk), u"");
  // The setting does not end with this scope, so it is put back by hand for later conversions.
  nls::testing::SetCodePageAvailable(936, true);
  EXPECT_EQ(rtl::WideToNarrow(kSimplified), kSimplifiedGbk);
}

}  // namespace
