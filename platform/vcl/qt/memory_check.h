// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's text classes do not survive a failed allocation (they crash), so text
// reaches them only once the memory it will take is known to be there.
#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

namespace vcl::qt {

// Raises the out-of-memory error unless `bytes` of address space can be had
// right now; takes nothing.
void EnsureMemoryFor(std::size_t bytes);

// What a plain-text document holding `text` (lines ended by CR LF, CR or LF)
// takes while it is set, laid out and drawn, with the copies made on the way
// in, and a margin.
std::size_t DocumentNeeds(std::u16string_view text);

// What reading back a document of `characters` characters in `blocks` lines
// takes: the raw text, the copy with CR LF line breaks, and a margin.
std::size_t ReadingNeeds(std::size_t characters, std::size_t blocks);

// What pasting `text` into a document of `characters` characters takes: the
// new lines as for setting them, and the document's text buffer copied as it
// grows.
std::size_t PasteNeeds(std::u16string_view text, std::size_t characters);

// What copying `characters` characters as UTF-8 takes: the selected text, grown
// by appending, and its UTF-8 bytes.
std::size_t CopyNeeds(std::size_t characters);

// Address space held while the program runs and given up while the error box
// is built and shown, so that the box can appear when memory has run out.
class MemoryReserve {
 public:
  MemoryReserve() { Take(); }
  MemoryReserve(const MemoryReserve&) = delete;
  MemoryReserve& operator=(const MemoryReserve&) = delete;
  ~MemoryReserve() { Give(); }

  void Give();
  // Takes it again where it can be had; until then there is none.
  void Take();

 private:
  void* block_ = nullptr;
};

}  // namespace vcl::qt
