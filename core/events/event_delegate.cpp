/*
 * Matches stored delegates by target object alone, so a second Add keeps the first method and
 * Remove accepts a delegate bound to any method.
 */
#include "core/events/event_delegate.h"

void CEventDelegateList::Add(const CEventDelegateBase& delegate) {
  if (m_items.FindIf([&](const CEventDelegateBase& stored) { return stored.Object() == delegate.Object(); }) ==
      nullptr) {
    m_items.Append(delegate);
  }
}

void CEventDelegateList::Remove(const CEventDelegateBase& delegate) {
  m_items.RemoveFirst([&](const CEventDelegateBase& stored) { return stored.Object() == delegate.Object(); });
}
