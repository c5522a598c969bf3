// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCloseEvent>

#include "fonts.h"
#include "peers.h"

namespace vcl::qt {
namespace {

// A plain top-level widget, not a dialog: a dialog would close on Escape.
class FormWindow final : public QWidget {
 public:
  explicit FormWindow(std::function<void()>& on_close) : on_close_(on_close) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    QWidget::closeEvent(event);
    if (event->isAccepted() && on_close_) on_close_();
  }

 private:
  std::function<void()>& on_close_;
};

}  // namespace

void Place(QWidget& widget, const backend::Bounds& bounds) {
  // Anchored to the top-left corner: no layout ever moves or resizes it.
  widget.setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

FormPeer::FormPeer(const backend::FormSpec& spec) {
  auto* window = new FormWindow(on_close);
  window_ = window;
  window->setObjectName(QStringLiteral("form"));
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  // Title bar with system menu and minimise box, where the window manager
  // offers them; the size is fixed below, so no sizing frame. No maximise box:
  // X11 window managers and Wayland compositors maximise only a window they
  // may resize, so for a fixed size it would be drawn and do nothing.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint;
  if (!spec.fixed_single_border) flags |= Qt::WindowMaximizeButtonHint;
  window->setWindowFlags(flags);
  window->setWindowTitle(QString::fromStdU16String(spec.caption));
  window->setFont(ToQFont(spec.font));
  if (spec.fixed_single_border) {
    window->setFixedSize(spec.client_width, spec.client_height);
  } else {
    window->resize(spec.client_width, spec.client_height);
  }
  // Without poDefault the window manager still places it; Qt keeps no design position.
}

FormPeer::~FormPeer() { delete window_.data(); }

std::unique_ptr<backend::MemoPeer> FormPeer::CreateMemo(const backend::MemoSpec& spec) {
  return std::make_unique<MemoPeer>(window_, spec);
}

std::unique_ptr<backend::ButtonPeer> FormPeer::CreateButton(const backend::ButtonSpec& spec) {
  return std::make_unique<ButtonPeer>(window_, spec);
}

void FormPeer::Show() {
  window_->show();
  window_->activateWindow();
  // The first control in tab order (the first one created) takes the focus
  // when the window has no focused control yet.
  if (window_->focusWidget() == nullptr) {
    const auto children = window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
      if (child->focusPolicy() & Qt::TabFocus) {
        child->setFocus(Qt::OtherFocusReason);
        break;
      }
    }
  }
}

void FormPeer::Close() { window_->close(); }

}  // namespace vcl::qt
