// SPDX-License-Identifier: GPL-3.0-or-later
#include "memo_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>

#include "memory_check.h"

namespace vcl::qt {
namespace {

std::u16string_view View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

std::size_t SelectionLength(const QTextCursor& cursor) {
  return static_cast<std::size_t>(std::abs(cursor.position() - cursor.anchor()));
}

// The selection as the clipboard takes it: plain UTF-8 text with LF line
// breaks, made now, so that a program asking for it later costs us no more.
QMimeData* PlainTextOf(const QTextCursor& cursor) {
  EnsureMemoryFor(CopyNeeds(SelectionLength(cursor)));
  QString text = cursor.selectedText();
  text.replace(QChar(u'\u2029'), QChar(u'\n'));
  const QByteArray utf8 = text.toUtf8();
  text = QString();
  auto data = std::make_unique<QMimeData>();
  data->setData(QStringLiteral("text/plain"), utf8);
  return data.release();
}

}  // namespace

MemoEdit::MemoEdit(QWidget* parent, const EditRunner& run_edit)
    : QPlainTextEdit(parent), run_edit_(run_edit) {}

void MemoEdit::BoundUndo(qsizetype characters) {
  const bool keep = characters <= kUndoLimit;
  if (document()->isUndoRedoEnabled() != keep) document()->setUndoRedoEnabled(keep);
}

void MemoEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    event->accept();
    Copy();
    return;
  }
  if (event->matches(QKeySequence::Cut)) {
    event->accept();
    Cut();
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    event->accept();
    Paste(QGuiApplication::clipboard()->mimeData(), true);
    return;
  }
  // A key may replace a large selection; past the limit that is not kept for undo.
  BoundUndo(document()->characterCount());
  QPlainTextEdit::keyPressEvent(event);
}

void MemoEdit::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  // The menu's copy, cut and paste go the same way as their keys.
  const struct {
    const char* name;
    std::function<void()> edit;
  } ours[] = {
      {"edit-copy", [this] { Copy(); }},
      {"edit-cut", [this] { Cut(); }},
      {"edit-paste", [this] { Paste(QGuiApplication::clipboard()->mimeData(), true); }},
  };
  for (const auto& [name, edit] : ours) {
    QAction* action = menu->findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) continue;
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QObject::connect(action, &QAction::triggered, this, edit);
  }
  menu->exec(event->globalPos());
  event->accept();
}

void MemoEdit::dropEvent(QDropEvent* event) {
  // A move within the box takes the text out before it puts it back: the
  // memory for putting it back is checked first, so that it is never only
  // taken out.
  const QMimeData* source = event->mimeData();
  bool enough = false;
  if (source != nullptr) {
    RunEdit([this, source, &enough] {
      const QString text = source->text();
      const auto characters = static_cast<std::size_t>(document()->characterCount());
      EnsureMemoryFor(PasteNeeds(View(text), characters));
      enough = true;
    });
  }
  if (!enough) {
    event->ignore();
    return;
  }
  QPlainTextEdit::dropEvent(event);
}

bool MemoEdit::canInsertFromMimeData(const QMimeData* source) const {
  // Qt's own test fetches the whole text to see that it is not empty.
  return source != nullptr && source->hasText();
}

void MemoEdit::insertFromMimeData(const QMimeData* source) { Paste(source, false); }

QMimeData* MemoEdit::createMimeDataFromSelection() const {
  // For the X selection and for dragging, which the user did not ask to copy:
  // without the memory, nothing is offered and nothing is said.
  try {
    return PlainTextOf(textCursor());
  } catch (const std::bad_alloc&) {
    return new QMimeData;
  }
}

void MemoEdit::Copy() {
  if (!textCursor().hasSelection()) return;
  RunEdit([this] { QGuiApplication::clipboard()->setMimeData(PlainTextOf(textCursor())); });
}

void MemoEdit::Cut() {
  if (isReadOnly() || !textCursor().hasSelection()) return;
  RunEdit([this] {
    QGuiApplication::clipboard()->setMimeData(PlainTextOf(textCursor()));
    BoundUndo(document()->characterCount());
    textCursor().removeSelectedText();
    ensureCursorVisible();
  });
}

void MemoEdit::Paste(const QMimeData* source, bool bound_undo) {
  if (source == nullptr || isReadOnly()) return;
  RunEdit([this, source, bound_undo] {
    // Fetching another program's text can run out of memory inside Qt's
    // clipboard code; that comes out here as the out-of-memory error, before
    // anything is inserted (what Qt's frames held on the way is lost).
    const QString text = source->text();
    if (text.isEmpty()) return;
    const auto characters = static_cast<std::size_t>(document()->characterCount());
    EnsureMemoryFor(PasteNeeds(View(text), characters));
    if (bound_undo) {
      const qsizetype before = document()->characterCount();
      const qsizetype after =
          before - static_cast<qsizetype>(SelectionLength(textCursor())) + text.size();
      BoundUndo(std::max(before, after));
    }
    insertPlainText(text);
    ensureCursorVisible();
  });
}

void MemoEdit::RunEdit(const std::function<void()>& edit) {
  if (run_edit_) {
    run_edit_(edit);
    return;
  }
  try {
    edit();
  } catch (const std::bad_alloc&) {
    // Nobody to tell: the box stays as it was.
  }
}

}  // namespace vcl::qt
