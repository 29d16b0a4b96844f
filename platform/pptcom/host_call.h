// One member call into the host: takes the state lock, refuses a disconnected
// host, a member made to fail and an object that no longer exists, and raises
// events with the lock released. Private to the host's wrappers.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/pptcom/com_error.h"
#include "platform/pptcom/host_handle.h"
#include "platform/pptcom/host_objects.h"
#include "platform/pptcom/presentation_host.h"

namespace PowerPoint::detail {

class CHostCall {
 public:
  CHostCall(const CHostHandle& handle, const wchar_t* member);
  CHostCall(const std::shared_ptr<HostObject>& object, const wchar_t* member);
  // The frame's caption and the windows' painting follow what the call changed.
  ~CHostCall();
  CHostCall(const CHostCall&) = delete;
  CHostCall& operator=(const CHostCall&) = delete;

  CPresentationHost& Host() { return *m_host; }
  ApplicationNode& State() { return m_host->State(); }
  const std::weak_ptr<CPresentationHost>& WeakHost() const { return m_weakHost; }

  // Raises an application event; the state lock is released first and stays
  // released. Returns the arguments as the sinks left them.
  std::vector<VARIANT> Raise(DISPID dispid, std::vector<VARIANT> args);
  void Unlock();
  void Relock();
  [[noreturn]] void Fail(HRESULT hr, const std::wstring& text) const;
  [[noreturn]] void Fail(const std::wstring& text) const { Fail(HOST_E_FAIL, text); }

  // New nodes belong to the host of this call.
  template <class Node>
  std::shared_ptr<Node> Make() const {
    auto node = std::make_shared<Node>();
    node->host = m_weakHost;
    return node;
  }

 private:
  std::wstring m_member;
  std::weak_ptr<CPresentationHost> m_weakHost;
  std::shared_ptr<CPresentationHost> m_host;
  std::unique_lock<std::recursive_mutex> m_lock;
};

template <class Node>
std::shared_ptr<Node> NodeOf(const CHostHandle& handle) {
  return std::static_pointer_cast<Node>(handle.Object());
}

// A property read that is just a field of the object's node.
template <class Node, class Field>
Field ReadField(const CHostHandle& handle, const wchar_t* member, Field Node::*field) {
  CHostCall call(handle, member);
  return (*NodeOf<Node>(handle)).*field;
}

template <class Node>
int32_t ReadTriState(const CHostHandle& handle, const wchar_t* member, bool Node::*field) {
  return ReadField(handle, member, field) ? msoTrue : msoFalse;
}

// A member that hands out another face of the same object (a presentation's
// Slides, a slide's Tags ...).
template <class Wrapper>
Wrapper ViewOf(const CHostHandle& handle, const wchar_t* member) {
  CHostCall call(handle, member);
  return Wrapper(handle.Object());
}

// QueryInterface: null stays null, another kind of object is E_NOINTERFACE.
template <class Node>
std::shared_ptr<Node> QueryNode(const IDispatchPtr& object) {
  if (!object) return {};
  auto node = std::dynamic_pointer_cast<Node>(object);
  if (!node) _com_issue_error(E_NOINTERFACE);
  return node;
}

}  // namespace PowerPoint::detail
