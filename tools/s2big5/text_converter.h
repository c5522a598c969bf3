// Converts a text piece by piece (see PieceReader) with SimplifiedToBig5, from
// GBK or UTF-8 to Big5 or UTF-8, and keeps count of what the conversion had to
// replace: bytes not valid in the input's encoding, characters that code page
// 936 lacks (UTF-8 input passes through it), characters that Big5 lacks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "code_page_text.h"
#include "encoding.h"

namespace s2big5 {

struct Position {
  std::uint64_t line = 1;
  std::uint64_t column = 1;  // in characters
};

struct Replaced {
  std::uint64_t count = 0;  // bytes for invalid input, characters otherwise
  Position first;
};

struct Replacements {
  Replaced invalid;
  Replaced not_in_gbk;
  Replaced not_in_big5;
  bool Any() const { return invalid.count + not_in_gbk.count + not_in_big5.count != 0; }
};

class TextConverter {
 public:
  TextConverter(Encoding from, Encoding to) : from_(from), to_(to) {}
  // Appends the conversion of the next piece to `out`. Throws std::bad_alloc
  // and ConversionFailure.
  void Convert(std::string_view piece, std::string& out);
  const Replacements& replacements() const { return replacements_; }

 private:
  void ConvertSegment(std::string_view segment, std::string& out);
  std::string ToGbk(std::string_view segment);
  void Note(Replaced& replaced, std::uint64_t count, std::string_view segment,
            std::size_t offset) const;
  void Advance(std::string_view text);

  Encoding from_, to_;
  Replacements replacements_;
  bool started_ = false;  // whether the text's first piece has come
  Position at_;           // where the segment being converted begins
  std::u16string units_;  // scratch, kept from piece to piece
};

}  // namespace s2big5
