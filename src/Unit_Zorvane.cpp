#include "Unit_Zorvane.h"

#include <climits>
#include <string_view>
#include <utility>

#include "nls/nls.h"
#include "rtl/heap.h"
#include "rtl/out_of_memory.h"

namespace {

constexpr nls::UINT kGbk = 936;
constexpr nls::UINT kBig5 = 950;

// The three scratch buffers of one conversion, released in the order big5,
// mapped, wide however the conversion ends.
struct ScratchBuffers {
  char* mapped = nullptr;
  char16_t* wide = nullptr;
  char* big5 = nullptr;

  ScratchBuffers() = default;
  ScratchBuffers(const ScratchBuffers&) = delete;
  ScratchBuffers& operator=(const ScratchBuffers&) = delete;
  ~ScratchBuffers() {
    rtl::FreeMem(big5);
    rtl::FreeMem(mapped);
    rtl::FreeMem(wide);
  }
};

}  // namespace

// A pass that fails for want of memory, or because a count does not fit an
// int, raises out of memory (RaiseIfOutOfMemory); any other failure leaves its
// buffer empty and the later passes work on an empty string.
void SimplifiedToBig5(rtl::NarrowString Source, rtl::NarrowString& Result) {
  using rtl::RaiseIfOutOfMemory;
  const char* source = Source.c_str();
  ScratchBuffers buffers;

  const int n = RaiseIfOutOfMemory(nls::MultiByteToWideChar(kGbk, 0, source, -1, nullptr, 0));
  // Past this the mapping capacity would not fit an int.
  if (n > INT_MAX / 2) rtl::OutOfMemoryError();
  const int L = 2 * n;

  buffers.mapped = static_cast<char*>(rtl::AllocMem(static_cast<std::size_t>(L) + 1));
  // Capacity L of L + 1 bytes: the last byte stays NUL and ends the mapped text.
  RaiseIfOutOfMemory(nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, source,
                                       -1, buffers.mapped, L));

  buffers.wide = static_cast<char16_t*>(rtl::AllocMem(static_cast<std::size_t>(L)));
  RaiseIfOutOfMemory(nls::MultiByteToWideChar(kGbk, 0, buffers.mapped, -1, buffers.wide, n));
  // Kept: a decode that runs out of room stops with what fitted written and no
  // terminator, and the encode pass reads up to one. In every decode that
  // fits, the last unit already is the terminator, so no result changes.
  if (buffers.wide != nullptr) buffers.wide[n - 1] = u'\0';

  const int m = RaiseIfOutOfMemory(
      nls::WideCharToMultiByte(kBig5, 0, buffers.wide, -1, nullptr, 0, nullptr, nullptr));
  buffers.big5 = static_cast<char*>(rtl::AllocMem(m > 0 ? static_cast<std::size_t>(m) : 0));
  RaiseIfOutOfMemory(
      nls::WideCharToMultiByte(kBig5, 0, buffers.wide, -1, buffers.big5, m, nullptr, nullptr));

  // Up to the first NUL, and never past the buffer.
  const std::string_view written(buffers.big5,
                                 buffers.big5 != nullptr ? static_cast<std::size_t>(m) : 0);
  Result.assign(written.substr(0, written.find('\0')));
}

TFrm_Zorvane* Frm_Zorvane = nullptr;

TFrm_Zorvane::TFrm_Zorvane(vcl::TComponent* Owner) : vcl::TForm(Owner) {
  // The description loader finds the controls and the handler by these names.
  BindField("TntMemo2", TntMemo2);
  BindField("TntMemo1", TntMemo1);
  BindField("Button1", Button1);
  BindEvent("Button1Click", this, &TFrm_Zorvane::Button1Click);
  BindEvent("FormCreate", this, &TFrm_Zorvane::FormCreate);
}

void TFrm_Zorvane::FormCreate(vcl::TObject* Sender) {
  (void)Sender;
  // What a screen reader says for each control, in the user's language
  // (res/translations): without names both boxes would sound alike.
  using vcl::LoadResString;
  TntMemo1->AccessibleName = LoadResString(u"Input");
  TntMemo1->AccessibleDescription = LoadResString(u"Simplified Chinese text to convert");
  TntMemo2->AccessibleName = LoadResString(u"Output");
  TntMemo2->AccessibleDescription =
      LoadResString(u"The converted text: Big5 bytes read in the locale's code page");
  Button1->AccessibleName = LoadResString(u"Convert");
  Button1->AccessibleDescription =
      LoadResString(u"Converts the input box's text into the output box");
}

void TFrm_Zorvane::Button1Click(vcl::TObject* Sender) {
  (void)Sender;
  // Both bridges go through the default code page. Each copy of the text is
  // given back once the next one is made: when the output box takes its text,
  // the output text is the only copy left.
  rtl::WideString InputText = TntMemo1->Text;
  rtl::NarrowString NarrowInput = rtl::WideToNarrow(InputText);
  rtl::Release(InputText);
  rtl::NarrowString ConvertedText;
  // The narrow input goes with the call and ends with it.
  SimplifiedToBig5(std::move(NarrowInput), ConvertedText);
  rtl::WideString OutputText = rtl::NarrowToWide(ConvertedText);
  rtl::Release(ConvertedText);
  // The memo leaves itself untouched when the text is unchanged.
  TntMemo2->Text = OutputText;
}
