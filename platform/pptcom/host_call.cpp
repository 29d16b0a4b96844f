/*
 * Opens and closes a member call into the host. The constructor locks the host's state and rejects
 * a call that must not run; the destructor brings caption and painting up to date if the lock is
 * still held.
 */
#include "platform/pptcom/host_call.h"

namespace PowerPoint {

IDispatchPtr CHostHandle::AsDispatch() const { return m_object; }

namespace detail {

CHostCall::CHostCall(const CHostHandle& handle, const wchar_t* member) : CHostCall(handle.Object(), member) {}

CHostCall::CHostCall(const std::shared_ptr<HostObject>& object, const wchar_t* member) : m_member(member) {
  if (!object) _com_issue_error(E_POINTER);
  m_weakHost = object->host;
  m_host = m_weakHost.lock();
  if (!m_host) _com_issue_error(RPC_E_DISCONNECTED);
  m_lock = std::unique_lock(m_host->StateMutex());
  if (!m_host->IsConnected()) _com_issue_error(RPC_E_DISCONNECTED);
  std::wstring description;
  const HRESULT injected = m_host->TakeFault(m_member, &description);
  if (FAILED(injected)) _com_issue_error(injected, description);
  if (!object->alive) Fail(L"Object does not exist.");
}

CHostCall::~CHostCall() {
  // After Raise the lock is gone and the refresh was already done there.
  if (!m_lock.owns_lock()) return;
  m_host->RefreshCaption();
  m_host->RefreshPainting();
}

std::vector<VARIANT> CHostCall::Raise(DISPID dispid, std::vector<VARIANT> args) {
  // Sinks read the caption of what they are told about, and may look at the windows.
  if (m_lock.owns_lock()) {
    m_host->RefreshCaption();
    m_host->RefreshPainting();
  }
  // Released before delivery, so that a sink on the host's thread can call back into the host
  // without waiting for this caller.
  Unlock();
  m_host->DeliverEvent(dispid, args);
  return args;
}

void CHostCall::Unlock() {
  if (m_lock.owns_lock()) m_lock.unlock();
}

void CHostCall::Relock() {
  if (!m_lock.owns_lock()) m_lock.lock();
}

void CHostCall::Fail(HRESULT hr, const std::wstring& text) const { _com_issue_error(hr, m_member + L" : " + text); }

}  // namespace detail
}  // namespace PowerPoint
