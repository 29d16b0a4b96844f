// An HTTP completion for an object that may be gone when the answer comes.
// The engine delivers a completion even after its task was cancelled when the
// answer was already on its way (CancelTask answers 0 then), so a delegate
// bound to a raw pointer would call into a destroyed row or page. This one
// keeps the target's listener reference (address and serial, listener.h) and
// calls only while that listener is the live one; the engine's copies keep
// the reference too, so a late answer is dropped, never delivered.
#pragma once

#include "core/events/http_delegate.h"
#include "resource/card/listener.h"

template <typename Target>
class CLiveHttpDelegate : public CHttpDelegateBase {
 public:
  using Method = bool (Target::*)(void*);

  CLiveHttpDelegate(Target* target, Method method)
      : CHttpDelegateBase(target, &kMemberTag), m_target(SListenerRef::Of(target)), m_method(method) {}

  bool Equals(const CHttpDelegateBase& other) const override {
    const auto* same = dynamic_cast<const CLiveHttpDelegate*>(&other);
    return same != nullptr && same->m_target.listener == m_target.listener &&
           same->m_target.serial == m_target.serial && same->m_method == m_method;
  }
  CHttpDelegateBase* Copy() const override { return new CLiveHttpDelegate(*this); }
  bool Invoke(void* argument) override {
    if (!m_target.IsLive()) return true;
    return (static_cast<Target*>(Object())->*m_method)(argument);
  }

 private:
  static constexpr char kMemberTag = 0;
  SListenerRef m_target;
  Method m_method;
};

template <typename Target>
CLiveHttpDelegate<Target> MakeLiveHttpDelegate(Target* target, bool (Target::*method)(void*)) {
  return CLiveHttpDelegate<Target>(target, method);
}
