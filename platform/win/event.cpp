/*
 * Implements events on a record of atomic words, which a named event keeps in a named object file.
 * Set marks the event signalled, counts the set and notifies the waiters; TryTake then decides
 * whether a wait is satisfied, using the set count the wait started with. The handle functions
 * below create or open a CEvent, or find one by handle and change it.
 */
#include "platform/win/event.h"

#include "platform/win/named_object_registry.h"

namespace orva::win {

CEvent::CEvent(bool manualReset, bool initialState) {
  m_record->signaled = initialState ? 1 : 0;
  m_record->manualReset = manualReset ? 1 : 0;
}

void CEvent::Set() {
  // The state and the count change before the notification, so a woken waiter finds both up to
  // date.
  m_record->signaled.store(1);
  m_record->sets.fetch_add(1);
  NotifyChanged(m_record->change);
}

void CEvent::Reset() { m_record->signaled.store(0); }

CWaitableObject::Taken CEvent::TryTake(uint32_t token) {
  // Takes nothing away, so all waiters can succeed. With token 4, a pulse leaves signaled 0 but
  // sets 5, and the wait still ends.
  if (m_record->manualReset) {
    return m_record->signaled.load() || Pulsed(token) ? Taken::Yes : Taken::No;
  }
  // The exchange from 1 to 0 is one atomic step, so of several waiters just one gets the signal.
  uint32_t expected = 1;
  return m_record->signaled.compare_exchange_strong(expected, 0) ? Taken::Yes : Taken::No;
}

void CEvent::GiveBack() {
  // Only an auto-reset event lost its signal in TryTake, so only that one is set again.
  if (!m_record->manualReset) {
    Set();
  }
}

bool CEvent::IsSignaled(uint32_t token) { return m_record->signaled.load() || Pulsed(token); }

}  // namespace orva::win

namespace {

using orva::win::CEvent;
using orva::win::CNamedObjectFile;

CNamedObjectFile::Request EventRequest(bool create, bool manualReset, bool initialState) {
  CNamedObjectFile::Request request;
  request.kind = CNamedObjectFile::Kind::Event;
  request.recordSize = sizeof(CEvent::Record);
  request.create = create;
  request.initialise = [manualReset, initialState](void* memory) {
    // The values follow the order of the Record fields: change, signaled, sets, manualReset.
    orva::win::CObjectRecord<CEvent::Record>::Initialise(memory, 0u, initialState ? 1u : 0u, 0u,
                                                         manualReset ? 1u : 0u);
  };
  return request;
}

std::shared_ptr<orva::win::CKernelObject> WrapEvent(std::unique_ptr<CNamedObjectFile> file) {
  return std::make_shared<CEvent>(std::move(file));
}

BOOL WithEvent(HANDLE handle, void (CEvent::*change)()) {
  auto event = orva::win::CHandleTable::GetInstance().FindAs<CEvent>(handle);
  if (!event) {
    return FALSE;
  }
  ((*event).*change)();
  return TRUE;
}

}  // namespace

HANDLE CreateEvent(SECURITY_ATTRIBUTES*, BOOL manualReset, BOOL initialState, const wchar_t* name) {
  if (!name || !*name) {
    // Clears an earlier error, so a caller testing for ERROR_ALREADY_EXISTS is not misled.
    SetLastError(ERROR_SUCCESS);
    return orva::win::CHandleTable::GetInstance().Add(std::make_shared<CEvent>(manualReset, initialState));
  }
  return orva::win::OpenNamedHandle<CEvent>(name, EventRequest(true, manualReset, initialState), WrapEvent).handle;
}

HANDLE OpenEvent(DWORD, BOOL, const wchar_t* name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return orva::win::OpenNamedHandle<CEvent>(name, EventRequest(false, false, false), WrapEvent).handle;
}

BOOL SetEvent(HANDLE event) { return WithEvent(event, &CEvent::Set); }

BOOL ResetEvent(HANDLE event) { return WithEvent(event, &CEvent::Reset); }
