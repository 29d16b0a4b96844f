/*
 * Matches stored delegates through Equals, so one object may register several different methods.
 */
#include "core/events/http_delegate.h"

CHttpDelegateStatic& MakeNullHttpDelegate(CHttpDelegateStatic& storage) {
  storage = CHttpDelegateStatic(nullptr);
  return storage;
}

int CHttpDelegateList::Add(const CHttpDelegateBase& delegate) {
  // With three stored, a duplicate answers 1 and a new delegate answers 4.
  if (m_items.FindIf([&](const CHttpDelegateBase& stored) { return stored.Equals(delegate); }) != nullptr) {
    return 1;
  }
  return m_items.Append(delegate) ? Count() : 0;
}

void CHttpDelegateList::Remove(const CHttpDelegateBase& delegate) {
  m_items.RemoveFirst([&](const CHttpDelegateBase& stored) { return stored.Equals(delegate); });
}
