// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTextBlock>
#include <QTextDocument>

#include "accessible_text.h"
#include "fonts.h"
#include "memory_check.h"
#include "peers.h"

namespace vcl::qt {
namespace {

constexpr char16_t kParagraphSeparator = u'\u2029';

// Blocks longer than this are checked for the memory their copy takes.
constexpr int kLongBlock = 1 << 16;

// A memo: Tab moves the focus, no scroll bars, word wrap, sunken frame.
void SetUp(MemoEdit& edit) {
  edit.setTabChangesFocus(true);
  edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
  edit.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  edit.setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  edit.setFocusPolicy(Qt::StrongFocus);
  // The selection is hidden while the box does not have the focus.
  QPalette colours = edit.palette();
  colours.setColor(QPalette::Inactive, QPalette::Highlight,
                   colours.color(QPalette::Inactive, QPalette::Base));
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   colours.color(QPalette::Inactive, QPalette::Text));
  edit.setPalette(colours);
}

// The length of a line break at text[i], 0 where none begins: CR LF, a lone
// CR and a lone LF each end a line.
std::size_t LineBreakAt(std::u16string_view text, std::size_t i) {
  if (text[i] == u'\n') return 1;
  if (text[i] != u'\r') return 0;
  return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
}

}  // namespace

MemoPeer::MemoPeer(QWidget* parent, const backend::MemoSpec& spec) {
  auto* edit = new MemoEdit(parent, run_edit);
  edit_ = edit;
  SetUp(*edit);
  edit->setObjectName(QString::fromStdString(spec.name));
  edit->setFont(ToQFont(spec.font));
  Place(*edit, spec.bounds);
  if (!spec.initial_text.empty()) SetText(spec.initial_text);
}

MemoPeer::~MemoPeer() { delete edit_.data(); }

void MemoPeer::SetFocus() { edit_->setFocus(Qt::OtherFocusReason); }

bool MemoPeer::Focused() const { return edit_->hasFocus(); }

std::u16string MemoPeer::GetText() const {
  // The raw text keeps no-break spaces and U+2028 line separators as they are;
  // paragraphs (the lines) are separated by U+2029.
  const QTextDocument& document = *edit_->document();
  EnsureMemoryFor(ReadingNeeds(static_cast<std::size_t>(document.characterCount()),
                               static_cast<std::size_t>(document.blockCount())));
  QString raw = document.toRawText();
  raw.replace(QChar(kParagraphSeparator), QStringLiteral("\r\n"));
  return raw.toStdU16String();
}

bool MemoPeer::HoldsText(std::u16string_view text) const {
  // As GetText() == text, line by line in place, never the whole text copied
  // out: a line of the box is a block.
  const QTextDocument& document = *edit_->document();
  std::size_t at = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.length() > kLongBlock) {
      EnsureMemoryFor(ReadingNeeds(static_cast<std::size_t>(block.length()), 1));
    }
    const QString line = block.text();
    const auto size = static_cast<std::size_t>(line.size());
    if (text.size() - at < size ||
        text.substr(at, size) !=
            std::u16string_view(reinterpret_cast<const char16_t*>(line.utf16()), size)) {
      return false;
    }
    at += size;
    if (!block.next().isValid()) break;
    // GetText gives CR LF between lines, and only that reads as equal.
    if (text.substr(at, 2) != u"\r\n") return false;
    at += 2;
  }
  return at == text.size();
}

void MemoPeer::SetText(std::u16string_view text) {
  EnsureMemoryFor(DocumentNeeds(text));
  // The one copy Qt is given, with LF for each line break.
  QString plain(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  QChar* out = plain.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t line_break = LineBreakAt(text, i);
    *out++ = line_break == 0 ? QChar(text[i]) : QChar(u'\n');
    if (line_break == 2) ++i;
  }
  plain.truncate(out - plain.constData());
  edit_->setPlainText(plain);
  edit_->BoundUndo(edit_->document()->characterCount());
}

}  // namespace vcl::qt
