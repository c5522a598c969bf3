// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt widget behind a memo. Its paste, copy and cut are a Windows edit
// control's (plain text only, nothing else rendered), and the memory they
// take is checked before Qt's text classes, which do not survive a failed
// allocation, see the text; its undo is bounded.
#pragma once

#include <QPlainTextEdit>
#include <functional>

namespace vcl::qt {

class MemoEdit final : public QPlainTextEdit {
 public:
  using EditRunner = std::function<void(const std::function<void()>&)>;

  // `run_edit` runs the edits the user asks for with the class library's
  // handling of their errors; it is read at each edit, so it may be set later.
  MemoEdit(QWidget* parent, const EditRunner& run_edit);

  // Undo is kept while the box holds at most this many characters: beyond
  // that, what an edit replaces would stay on Qt's undo stack unchecked.
  static constexpr qsizetype kUndoLimit = qsizetype{1} << 18;

  // Turns undo on or off for a box that is about to hold `characters`.
  void BoundUndo(qsizetype characters);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  void Copy();
  void Cut();
  // `bound_undo` is false inside Qt's own edit block (a drop), where undo
  // cannot be switched.
  void Paste(const QMimeData* source, bool bound_undo);
  void RunEdit(const std::function<void()>& edit);

  const EditRunner& run_edit_;
};

}  // namespace vcl::qt
