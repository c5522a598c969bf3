// SPDX-License-Identifier: GPL-3.0-or-later
#include <QKeyEvent>

#include "fonts.h"
#include "peers.h"
#include "rtl/strings.h"

namespace vcl::qt {
namespace {

// Never a default button; Space (QPushButton's own) and Enter press it when focused.
class PushButton final : public QPushButton {
 public:
  explicit PushButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
      event->accept();
      if (!event->isAutoRepeat()) click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

}  // namespace

ButtonPeer::ButtonPeer(QWidget* parent, const backend::ButtonSpec& spec) {
  auto* button = new PushButton(parent);
  button_ = button;
  button->setObjectName(QString::fromStdString(spec.name));
  button->setFont(ToQFont(spec.font));
  // A narrow-text control: it shows its narrow caption read with the default code page.
  button->setText(QString::fromStdU16String(rtl::NarrowToWide(spec.narrow_caption)));
  Place(*button, spec.bounds);
  QObject::connect(button, &QPushButton::clicked, button, [this] {
    if (on_click) on_click();
  });
}

ButtonPeer::~ButtonPeer() { delete button_.data(); }

void ButtonPeer::SetFocus() { button_->setFocus(Qt::OtherFocusReason); }

bool ButtonPeer::Focused() const { return button_->hasFocus(); }

}  // namespace vcl::qt
