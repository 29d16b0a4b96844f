// An event-bus subscriber that keeps every record it receives, subscribed to
// one event for the catcher's lifetime. UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "core/events/event_bus.h"
#include "core/events/event_delegate.h"

namespace orva::test {

class CEventCatcher {
 public:
  // Whether the event's first argument is a stream its subscriber takes: the
  // catcher then keeps it for as long as the records that point to it.
  enum class EFirst { kBorrowed, kOwnedStream };
  explicit CEventCatcher(int32_t event, EFirst first = EFirst::kBorrowed) : m_event(event), m_first(first) {
    CEventBus::GetInstance()->Subscribe(m_event, MakeEventDelegate(this, &CEventCatcher::On));
  }
  ~CEventCatcher() { CEventBus::GetInstance()->Unsubscribe(m_event, MakeEventDelegate(this, &CEventCatcher::On)); }
  CEventCatcher(const CEventCatcher&) = delete;
  CEventCatcher& operator=(const CEventCatcher&) = delete;

  std::vector<SEventRecord> seen;

 private:
  bool On(SEventRecord* record) {
    seen.push_back(*record);
    if (m_first == EFirst::kOwnedStream) m_taken.emplace_back(reinterpret_cast<CByteStream*>(record->first));
    return true;
  }
  int32_t m_event;
  EFirst m_first;
  std::vector<std::unique_ptr<CByteStream>> m_taken;
};

}  // namespace orva::test
