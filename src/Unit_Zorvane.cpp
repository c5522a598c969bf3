#include "Unit_Zorvane.h"

#include <climits>
#include <new>
#include <string_view>

#include "nls/nls.h"
#include "rtl/heap.h"
#include "vcl/application.h"

namespace {

constexpr nls::UINT kGbk = 936;
constexpr nls::UINT kBig5 = 950;

}  // namespace

void SimplifiedToBig5(rtl::NarrowString Source, rtl::NarrowString& Result) {
  const char* source = Source.c_str();
  char* mapped = nullptr;
  char16_t* wide = nullptr;
  char* big5 = nullptr;
  try {
    const int n = nls::MultiByteToWideChar(kGbk, 0, source, -1, nullptr, 0);
    // Past this no buffer could be had, and the mapping capacity would not fit an int.
    if (n > INT_MAX / 2) throw std::bad_alloc();
    const int L = 2 * n;

    mapped = static_cast<char*>(rtl::AllocMem(static_cast<std::size_t>(L) + 1));
    // Capacity L of L + 1 bytes: the last byte stays NUL and ends the mapped text.
    nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, source, -1, mapped, L);

    wide = static_cast<char16_t*>(rtl::AllocMem(static_cast<std::size_t>(L)));
    nls::MultiByteToWideChar(kGbk, 0, mapped, -1, wide, n);
    // A decode that ran out of room may leave the buffer unterminated; the last
    // unit is the terminator of every decode that fits, so this changes no result.
    if (wide != nullptr) wide[n - 1] = u'\0';

    const int m = nls::WideCharToMultiByte(kBig5, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    big5 = static_cast<char*>(rtl::AllocMem(m > 0 ? static_cast<std::size_t>(m) : 0));
    nls::WideCharToMultiByte(kBig5, 0, wide, -1, big5, m, nullptr, nullptr);

    // Up to the first NUL, and never past the buffer.
    const std::string_view written(big5, big5 != nullptr ? static_cast<std::size_t>(m) : 0);
    Result.assign(written.substr(0, written.find('\0')));
  } catch (...) {
    rtl::FreeMem(big5);
    rtl::FreeMem(mapped);
    rtl::FreeMem(wide);
    throw;
  }
  rtl::FreeMem(big5);
  rtl::FreeMem(mapped);
  rtl::FreeMem(wide);
}

TFrm_Zorvane* Frm_Zorvane = nullptr;

TFrm_Zorvane::TFrm_Zorvane(vcl::TComponent* Owner) : vcl::TForm(Owner) {
  // The description loader finds the controls and the handler by these names.
  BindField("TntMemo2", TntMemo2);
  BindField("TntMemo1", TntMemo1);
  BindField("Button1", Button1);
  BindEvent("Button1Click", this, &TFrm_Zorvane::Button1Click);
}

void TFrm_Zorvane::Button1Click(vcl::TObject* Sender) {
  (void)Sender;
  // Both bridges go through the default code page.
  rtl::WideString InputText = TntMemo1->Text;
  rtl::NarrowString NarrowInput = rtl::WideToNarrow(InputText);
  rtl::NarrowString ConvertedText;
  SimplifiedToBig5(NarrowInput, ConvertedText);
  rtl::WideString OutputText = rtl::NarrowToWide(ConvertedText);
  // The memo leaves itself untouched when the text is unchanged.
  TntMemo2->Text = OutputText;
}
