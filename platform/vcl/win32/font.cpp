// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/win32/font.h"

#include <string>

namespace vcl::win32 {

Font::Font(const backend::FontSpec& spec) {
  const std::u16string name = Terminated(spec.name);
  // The charset is a hint the font mapper weighs against the face name; with
  // GB2312_CHARSET it picks a face that holds Chinese where the named one does not.
  handle_ = ::CreateFontW(spec.height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                          static_cast<DWORD>(spec.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Wide(name.c_str()));
}

Font::~Font() {
  if (handle_ != nullptr) ::DeleteObject(handle_);
}

}  // namespace vcl::win32
