// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt widgets behind the class library's forms and controls.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "memo_edit.h"
#include "vcl/backend.h"

namespace vcl::qt {

// Each class owns one Qt widget and drives it through a backend interface. A form's CreateMemo and
// CreateButton pass its window as the parent of the new control, so Qt deletes the controls along
// with the window. The QPointer members then turn null, which lets a MemoPeer be destroyed before
// or after its form. MemoPeer's text and focus methods use the pointer unchecked and need the
// widget still there.
class FormPeer final : public backend::FormPeer {
 public:
  explicit FormPeer(const backend::FormSpec& spec);
  // Deletes the window itself, since closing only hides it, and does so while on_close, to which
  // the window holds a reference, still exists.
  ~FormPeer() override;
  std::unique_ptr<backend::MemoPeer> CreateMemo(const backend::MemoSpec& spec) override;
  std::unique_ptr<backend::ButtonPeer> CreateButton(const backend::ButtonSpec& spec) override;
  void Show() override;
  void Close() override;

  QWidget* widget() const { return window_; }

 private:
  QPointer<QWidget> window_;
};

class MemoPeer final : public backend::MemoPeer {
 public:
  MemoPeer(QWidget* parent, const backend::MemoSpec& spec);
  ~MemoPeer() override;
  void SetFocus() override;
  bool Focused() const override;
  std::u16string GetText() const override;
  bool HoldsText(std::u16string_view text) const override;
  void SetText(std::u16string_view text) override;
  void SetAccessibleNameAndDescription(std::u16string_view name,
                                       std::u16string_view description) override;

 private:
  QPointer<MemoEdit> edit_;
};

class ButtonPeer final : public backend::ButtonPeer {
 public:
  ButtonPeer(QWidget* parent, const backend::ButtonSpec& spec);
  ~ButtonPeer() override;
  void SetFocus() override;
  bool Focused() const override;
  void SetAccessibleNameAndDescription(std::u16string_view name,
                                       std::u16string_view description) override;

 private:
  QPointer<QPushButton> button_;
};

// Places a control at its designed client position and outer size.
void Place(QWidget& widget, const backend::Bounds& bounds);

}  // namespace vcl::qt
