// SPDX-License-Identifier: GPL-3.0-or-later
// A GDI font made from the class library's font description, deleted with
// its owner.
#pragma once

#include "vcl/backend.h"
#include "vcl/win32/windows_api.h"

namespace vcl::win32 {

class Font {
 public:
  explicit Font(const backend::FontSpec& spec);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  HFONT handle() const { return handle_; }

 private:
  HFONT handle_;
};

}  // namespace vcl::win32
