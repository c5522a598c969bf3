// SPDX-License-Identifier: GPL-3.0-or-later
// <windows.h> for the back end, without the macros that clash with the names
// of the class library's contract.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// ApplicationPeer::LoadIcon would otherwise become LoadIconW here only.
#undef LoadIcon

#include <string>
#include <string_view>

namespace vcl::win32 {

static_assert(sizeof(char16_t) == sizeof(wchar_t), "UTF-16 is the system's wide text");

inline const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
inline wchar_t* Wide(char16_t* text) { return reinterpret_cast<wchar_t*>(text); }

// A NUL-terminated copy, since the views of the contract need not end in one.
inline std::u16string Terminated(std::u16string_view text) { return std::u16string(text); }

}  // namespace vcl::win32
