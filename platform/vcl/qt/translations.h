// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (the boxes' context menu, the error box's button) in the
// user's language.
#pragma once

#include <QCoreApplication>

namespace vcl::qt {

// Installs Qt's translation for the locale of the environment (LC_ALL,
// LC_MESSAGES, LANG), where one is installed (Debian: qt6-translations-l10n);
// English otherwise. The translator lives as long as the application.
void LoadQtTranslations(QCoreApplication& application);

}  // namespace vcl::qt
