// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QShortcut>

namespace vcl::qt {
namespace {

// "&&" is a shown ampersand; any other '&' marks the next letter as the mnemonic.
QString WithoutMnemonics(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // Steps over the mark and lets the next line add what follows: "&OK" gives "OK" and "A && B"
    // gives "A & B". An '&' at the very end has nothing to mark and is kept.
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

}  // namespace

QString MessageBoxCopyText(const QString& caption, const QString& text,
                           const QStringList& buttons) {
  const QString dashes = QString(27, u'-') + u'\n';
  QString copied = dashes + caption + u'\n' + dashes + text + u'\n' + dashes;
  for (const QString& button : buttons) copied += WithoutMnemonics(button) + QStringLiteral("   ");
  copied += u'\n' + dashes;
  return copied;
}

void ShowErrorBox(const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setObjectName(QStringLiteral("error box"));
  // Declared after the box, so it is destroyed first and leaves the box's children; in the other
  // order the box would delete an object that lives on the stack.
  const QShortcut copy(QKeySequence::Copy, &box, [&box] {
    QStringList buttons;
    // Read when the keys are pressed, so the copy has the captions that the box shows, translated
    // or not.
    for (const QAbstractButton* button : box.buttons()) buttons << button->text();
    QGuiApplication::clipboard()->setText(
        MessageBoxCopyText(box.windowTitle(), box.text(), buttons));
  });
  // Blocks until the box is closed, which keeps the box captured by the shortcut alive.
  box.exec();
}

}  // namespace vcl::qt
