// SPDX-License-Identifier: GPL-3.0-or-later
// The click on the Win32 back end under Wine, for a text of code page 936
// bytes read from a file: the whole click, then its steps one by one, each
// timed once (a click of 10 MB takes minutes). Run, from the windows build:
//   wine bench/app/win32_click_bench.exe FILE
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "Unit_Zorvane.h"
#include "nls/nls.h"
#include "rtl/strings.h"
#include "vcl/application.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class Step>
double Seconds(Step step) {
  const auto start = Clock::now();
  step();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The file's code page 936 text as the input box holds it: CR LF line breaks.
std::u16string ReadText(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string crlf;
  for (char c : bytes) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  std::u16string text(crlf.size(), u'\0');
  const int units = nls::MultiByteToWideChar(936, 0, crlf.data(), static_cast<int>(crlf.size()),
                                             text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(units > 0 ? units : 0));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: win32_click_bench FILE (code page 936 text)\n");
    return 2;
  }
  const std::u16string text = ReadText(argv[1]);
  vcl::Application->Initialize();
  vcl::Application->CreateForm(Frm_Zorvane);
  Frm_Zorvane->TntMemo1->Text = text;
  std::printf("%zu units in the input box\n", text.size());

  std::printf("click, output box empty:        %8.2f s\n",
              Seconds([] { Frm_Zorvane->Button1->Click(); }));
  std::printf("click, output box already equal: %8.2f s\n",
              Seconds([] { Frm_Zorvane->Button1->Click(); }));

  // The click's steps, into an emptied output box.
  Frm_Zorvane->TntMemo2->Text = u"";
  rtl::WideString input;
  rtl::NarrowString narrow, converted;
  rtl::WideString output;
  std::printf("  read the input box:             %8.2f s\n",
              Seconds([&] { input = Frm_Zorvane->TntMemo1->Text; }));
  std::printf("  narrow it:                      %8.2f s\n",
              Seconds([&] { narrow = rtl::WideToNarrow(input); }));
  std::printf("  SimplifiedToBig5:               %8.2f s\n",
              Seconds([&] { SimplifiedToBig5(narrow, converted); }));
  std::printf("  widen the result:               %8.2f s\n",
              Seconds([&] { output = rtl::NarrowToWide(converted); }));
  std::printf("  write the output box:           %8.2f s\n",
              Seconds([&] { Frm_Zorvane->TntMemo2->Text = output; }));
  vcl::Application->Shutdown();
}
