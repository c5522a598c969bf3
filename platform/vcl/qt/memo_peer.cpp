#include <QTextDocument>

#include "accessible_text.h"
#include "fonts.h"
#include "memory_check.h"
#include "peers.h"

namespace vcl::qt {
namespace {

constexpr char16_t kParagraphSeparator = u'\u2029';

// A memo edit: Tab moves the focus, no scroll bars, word wrap, sunken frame.
class MemoEdit final : public QPlainTextEdit {
 public:
  explicit MemoEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    // The selection is hidden while the box does not have the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Inactive, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Inactive, QPalette::Text));
    setPalette(colours);
  }
};

}  // namespace

MemoPeer::MemoPeer(QWidget* parent, const backend::MemoSpec& spec) {
  auto* edit = new MemoEdit(parent);
  edit_ = edit;
  edit->setObjectName(QString::fromStdString(spec.name));
  SetAccessibleText(*edit, spec.name);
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

void MemoPeer::SetText(std::u16string_view text) {
  EnsureMemoryFor(DocumentNeeds(text));
  // CR LF, a lone CR and a lone LF each end a line.
  QString plain = QString::fromStdU16String(std::u16string(text));
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  plain.replace(QChar(u'\r'), QChar(u'\n'));
  edit_->setPlainText(plain);
}

}  // namespace vcl::qt
