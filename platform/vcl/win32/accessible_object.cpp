// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/win32/accessible_object.h"

#include <oleacc.h>

#include <new>
#include <string>
#include <utility>

namespace vcl::win32 {
namespace {

// The system's own accessible object of a control with the name and the
// description that the program gave it. Everything else is the system's.
class NamedAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to `standard` without adding one; the destructor gives it
  // back. The texts are the object's own, because a client may hold it after the control's strings
  // have changed.
  NamedAccessible(IAccessible* standard, std::u16string name, std::u16string description)
      : standard_(standard), name_(std::move(name)), description_(std::move(description)) {}
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    // Only the interfaces implemented here are granted. Passing other requests on to `standard_`
    // would hand out a pointer to a different COM object, from which the caller could not get back
    // to this one.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        IsEqualIID(riid, IID_IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      // The pointer handed out carries a reference that the caller must release.
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because `references_` no longer exists after `delete this`.
    const long left = --references_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, lcid, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(riid, names, count, lcid, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument_error) override {
    return standard_->Invoke(id, riid, lcid, flags, params, result, exception, argument_error);
  }

  // IAccessible: the two texts for the control itself, the rest the system's.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // An empty name means none was given, so a control with only a description keeps the name that
    // the system finds for it. Questions about a child element go to the system as well.
    if (IsSelf(child) && !name_.empty()) return Copy(name_, name);
    return standard_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    // The same rule, decided separately from the name: either text can come from the program while
    // the other comes from the system.
    if (IsSelf(child) && !description_.empty()) return Copy(description_, description);
    return standard_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override {
    return standard_->get_accChild(child, dispatch);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return standard_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return standard_->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return standard_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return standard_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so the object can be neither deleted from outside nor placed on the stack; it ends
  // only through Release. It then gives back the reference taken over at construction.
  ~NamedAccessible() { standard_->Release(); }

  // The type is tested first because VARIANT holds a union: `lVal` has a meaning only when `vt` is
  // VT_I4.
  static bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
  }
  // The caller owns the new BSTR and frees it, so each call allocates a fresh one. The length is
  // passed explicitly and counts UTF-16 units, not bytes.
  static HRESULT Copy(const std::u16string& text, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                               static_cast<UINT>(text.size()));
    // SysAllocStringLen reports a failure only by a null result, which is turned into an HRESULT
    // here.
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  // Owned: one reference, held from construction to destruction.
  IAccessible* standard_;
  std::u16string name_;
  std::u16string description_;
  // Starts at 1 for the creator, which must call Release once it has passed the object on.
  long references_ = 1;
};

}  // namespace

std::optional<LRESULT> AnswerGetObject(HWND hwnd, WPARAM wparam, LPARAM lparam,
                                       const std::u16string& name,
                                       const std::u16string& description) {
  // Compared as 32 bits because the object identifier is a negative LONG: OBJID_CLIENT is -4, and
  // in a 64-bit LPARAM it may arrive as 0x00000000FFFFFFFC, which would not equal -4 at full
  // width.
  if (static_cast<LONG>(lparam) != OBJID_CLIENT || (name.empty() && description.empty())) {
    return std::nullopt;
  }
  IAccessible* standard = nullptr;
  // On success `standard` holds a reference that belongs to this function until a NamedAccessible
  // takes it over.
  if (FAILED(::CreateStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible,
                                         reinterpret_cast<void**>(&standard)))) {
    return std::nullopt;
  }
  NamedAccessible* named = nullptr;
  // Both the object and the copies of the two strings can run out of memory. The constructor has
  // not completed then, so no destructor releases `standard` and the handler has to.
  try {
    named = new NamedAccessible(standard, name, description);
  } catch (const std::bad_alloc&) {
    standard->Release();
    return std::nullopt;
  }
  // LresultFromObject takes its own reference.
  const LRESULT result = ::LresultFromObject(IID_IAccessible, wparam, named);
  // Gives up the creator's reference. If LresultFromObject succeeded, its own reference keeps the
  // object alive for the client; if it failed, the count goes from 1 to 0 and the object deletes
  // itself, releasing `standard` too.
  named->Release();
  // The result is either an error code or the value to return for WM_GETOBJECT, so it is tested as
  // an HRESULT. On an error the caller can still let the window give its own answer.
  if (FAILED(static_cast<HRESULT>(result))) return std::nullopt;
  return result;
}

}  // namespace vcl::win32
