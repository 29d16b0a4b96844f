/*
 * Gives kernel objects their handle values and finds them again under one lock. The table holds
 * one reference per handle, and Find hands out another, so closing a handle only drops the table's
 * share.
 */
#include "platform/win/handle_table.h"

namespace orva::win {

CHandleTable& CHandleTable::GetInstance() {
  static CHandleTable table;
  return table;
}

HANDLE CHandleTable::Add(std::shared_ptr<CKernelObject> object) {
  std::lock_guard guard(m_lock);
  // Values run 4, 8, 12 and so on, which keeps null from ever naming an object.
  uintptr_t value = m_nextValue;
  m_nextValue += 4;
  m_objects.emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<CKernelObject> CHandleTable::Find(HANDLE handle) const {
  std::lock_guard guard(m_lock);
  auto found = m_objects.find(reinterpret_cast<uintptr_t>(handle));
  // Sets no error itself; FindAs does that for its callers.
  return found == m_objects.end() ? nullptr : found->second;
}

bool CHandleTable::Close(HANDLE handle) {
  std::shared_ptr<CKernelObject> released;  // the object may go only once the lock is free
  std::lock_guard guard(m_lock);
  auto found = m_objects.find(reinterpret_cast<uintptr_t>(handle));
  if (found == m_objects.end()) {
    return false;
  }
  released = std::move(found->second);
  m_objects.erase(found);
  return true;
}

}  // namespace orva::win

BOOL CloseHandle(HANDLE handle) {
  if (!orva::win::CHandleTable::GetInstance().Close(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
