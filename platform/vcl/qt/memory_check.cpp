// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_check.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

#include "rtl/out_of_memory.h"

namespace vcl::qt {
namespace {

// Measured with QPlainTextEdit in the memo's settings, Qt 6.4, as the rise of
// the peak address space from setPlainText until the text is drawn: about 5
// bytes a character, 500 a line (the block and its layout), and 45 a character
// of the line at the top, which is laid out whole however long it is. The
// three copies on the way in take 2 bytes a character each.
constexpr std::size_t kPerCharacter = 6 + 3 * 2;
constexpr std::size_t kPerLine = 500;
constexpr std::size_t kPerCharacterOfLongestLine = 45;
// Twice what was measured, and room for the drawing and the error box.
constexpr std::size_t kMargin = 2;
constexpr std::size_t kSlack = std::size_t{16} << 20;

constexpr std::size_t kReserve = std::size_t{32} << 20;

// A private writable mapping is charged as malloc's large blocks are: against
// the address-space limit and, where the system counts it, the commit limit.
// Never touched, so it takes no memory, only the right to it.
void* Map(std::size_t bytes) {
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return block == MAP_FAILED ? nullptr : block;
}

}  // namespace

void EnsureMemoryFor(std::size_t bytes) {
  void* block = Map(bytes);
  if (block == nullptr) rtl::OutOfMemoryError();
  munmap(block, bytes);
}

std::size_t DocumentNeeds(std::u16string_view text) {
  std::size_t lines = 1;
  std::size_t longest = 0;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    longest = std::max(longest, i - line_start);
    line_start = i + 1;
    ++lines;
  }
  longest = std::max(longest, text.size() - line_start);
  const std::size_t measured =
      kPerCharacter * text.size() + kPerLine * lines + kPerCharacterOfLongestLine * longest;
  return kMargin * measured + kSlack;
}

std::size_t ReadingNeeds(std::size_t characters, std::size_t blocks) {
  // The raw text, then two copies with CR LF: the replaced one and ours.
  return kMargin * 2 * (characters + 2 * (characters + blocks)) + kSlack;
}

std::size_t PasteNeeds(std::u16string_view text, std::size_t characters) {
  // The copies that setting a text makes on the way in are here the growth of
  // the document's buffer, which also copies what the document held.
  return DocumentNeeds(text) + kMargin * 2 * characters;
}

std::size_t CopyNeeds(std::size_t characters) {
  // Twice two bytes a character while the text grows, then up to three bytes
  // of UTF-8 for each UTF-16 unit beside it.
  return kMargin * (2 * 2 + 3) * characters + kSlack;
}

void MemoryReserve::Give() {
  if (block_ != nullptr) munmap(block_, kReserve);
  block_ = nullptr;
}

void MemoryReserve::Take() {
  if (block_ == nullptr) block_ = Map(kReserve);
}

}  // namespace vcl::qt
