// SPDX-License-Identifier: GPL-3.0-or-later
// The root classes of the class library: objects with a class name, and
// components that own the components created with them as owner.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vcl {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // The most derived class's name, e.g. "TFrm_Zorvane".
  std::string ClassName() const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
 public:
  // Registers with `Owner`, which then destroys this component with itself.
  explicit TComponent(TComponent* Owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  std::string Name;

 protected:
  // Destroys the owned components, the latest first.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::vector<TComponent*> components_;
};

}  // namespace vcl
