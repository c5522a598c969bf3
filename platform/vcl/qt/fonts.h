// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt font for a font of the description.
#pragma once

#include <QFont>

#include "vcl/backend.h"

namespace vcl::qt {

// A CJK-capable sans at the description's pixel height. The charset hint picks
// the glyph forms: Traditional for CHINESEBIG5_CHARSET, Simplified otherwise.
QFont ToQFont(const backend::FontSpec& spec);

}  // namespace vcl::qt
