// SPDX-License-Identifier: GPL-3.0-or-later
// The class library's error box: modal, error icon, one OK button.
#pragma once

#include <QString>
#include <QStringList>

namespace vcl::qt {

// Shows the box over the active window until it is closed. Ctrl+C in it
// copies it as MessageBoxCopyText lays it out.
void ShowErrorBox(const QString& caption, const QString& text);

// What Ctrl+C in a Windows message box puts on the clipboard: a line of 27
// dashes, the caption, dashes, the text, dashes, the buttons' captions (without
// their mnemonic marks) each followed by three spaces, dashes; every line
// ended. Windows ends the lines with CR LF; here they end with LF, as the
// memos' copied text does.
QString MessageBoxCopyText(const QString& caption, const QString& text, const QStringList& buttons);

}  // namespace vcl::qt
