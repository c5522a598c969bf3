// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QStringList>
#include <cstdlib>

namespace vcl::qt {
namespace {

constexpr int kChineseBig5Charset = 136;

}  // namespace

QFont ToQFont(const backend::FontSpec& spec) {
  QFont font;
  // The description names a Windows bitmap font that Linux does not have; the
  // sans of fonts-wqy-microhei holds Latin and both Chinese scripts.
  QStringList families{QStringLiteral("WenQuanYi Micro Hei")};
  if (spec.charset == kChineseBig5Charset) {
    families.prepend(QStringLiteral("Noto Sans CJK TC"));
  } else {
    families.append(QStringLiteral("Noto Sans CJK SC"));
  }
  families.append(QString::fromStdU16String(spec.name));
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  // Negative heights are character heights, positive ones cell heights; either
  // way the pixel size is the nearest Qt has.
  if (spec.height != 0) font.setPixelSize(std::abs(spec.height));
  return font;
}

}  // namespace vcl::qt
