#include "core/events/event_bus.h"

#include "core/thread/singleton.h"
#include "platform/win/message_queue.h"

namespace {

constexpr int kRecordCapacity = 256;

void WriteRecord(CByteStream& record, int32_t id, intptr_t first, intptr_t second, intptr_t third) {
  record.WriteInt(id);
  record.WritePointer(reinterpret_cast<const void*>(first));
  record.WritePointer(reinterpret_cast<const void*>(second));
  record.WritePointer(reinterpret_cast<const void*>(third));
}

struct SMarshalledEvent {
  int32_t id;
  intptr_t first;
  intptr_t second;
  intptr_t third;
};

SMarshalledEvent ReadRecord(CByteStream& record) {
  record.position = 0;
  SMarshalledEvent event{};
  event.id = record.ReadInt();
  event.first = reinterpret_cast<intptr_t>(record.ReadPointer());
  event.second = reinterpret_cast<intptr_t>(record.ReadPointer());
  event.third = reinterpret_cast<intptr_t>(record.ReadPointer());
  return event;
}

}  // namespace

void CEventSlot::Add(const CEventDelegateBase& delegate) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_delegates.Add(delegate);
}

void CEventSlot::Remove(const CEventDelegateBase& delegate) {
  std::unique_lock<std::mutex> lock(m_lock);
  m_delegates.Remove(delegate);
  m_callEnded.wait(lock, [&] { return !IsRunningElsewhere(delegate.Object()); });
}

bool CEventSlot::IsRunningElsewhere(const void* object) const {
  const std::thread::id self = std::this_thread::get_id();
  for (const SRunningCall& call : m_running) {
    if (call.object == object && call.thread != self) {
      return true;
    }
  }
  return false;
}

bool CEventSlot::Fire(intptr_t first, intptr_t second, intptr_t third) {
  SEventRecord record{third, m_id, first, second};
  uint64_t sequence = 0;
  bool heard = false;
  std::unique_lock<std::mutex> lock(m_lock);
  while (std::shared_ptr<CEventDelegateBase> next = m_delegates.NextAfter(sequence, sequence)) {
    heard = true;
    m_running.push_back({next->Object(), std::this_thread::get_id()});
    lock.unlock();
    const bool goOn = next->Invoke(&record);
    lock.lock();
    for (auto call = m_running.rbegin(); call != m_running.rend(); ++call) {
      if (call->object == next->Object() && call->thread == std::this_thread::get_id()) {
        m_running.erase(std::next(call).base());
        break;
      }
    }
    m_callEnded.notify_all();
    if (!goOn) {
      return true;
    }
  }
  return heard;
}

CEventBus* CEventBus::GetInstance() { return orva::CSingleton<CEventBus>::GetInstance(); }

CEventSlot* CEventBus::FindSlot(int32_t id) {
  std::lock_guard<std::mutex> lock(m_lock);
  const auto found = m_slots.find(id);
  return found != m_slots.end() ? found->second.get() : nullptr;
}

int CEventBus::Subscribe(int32_t id, const CEventDelegateBase& delegate) {
  CEventSlot* slot;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    std::unique_ptr<CEventSlot>& entry = m_slots[id];
    if (!entry) {
      entry = std::make_unique<CEventSlot>(id);
    }
    slot = entry.get();
  }
  slot->Add(delegate);  // slots stay for the bus's life, so the pointer holds
  return 1;
}

int CEventBus::Unsubscribe(int32_t id, const CEventDelegateBase& delegate) {
  if (CEventSlot* slot = FindSlot(id)) {
    slot->Remove(delegate);
  }
  return 1;
}

int CEventBus::Dispatch(int32_t id, intptr_t first, intptr_t second, intptr_t third) {
  DispatchHeard(id, first, second, third);
  return 1;
}

bool CEventBus::DispatchHeard(int32_t id, intptr_t first, intptr_t second, intptr_t third) {
  CEventSlot* slot = FindSlot(id);
  return slot != nullptr && slot->Fire(first, second, third);
}

LRESULT CEventBus::HandleFrameMessage(UINT message, WPARAM wParam, LPARAM) {
  auto* record = reinterpret_cast<CByteStream*>(wParam);
  if (record == nullptr) {
    return 0;
  }
  SMarshalledEvent event{};
  std::unique_ptr<CByteStream> carried;
  if (message == kSentEventMessage) {
    event = ReadRecord(*record);
  } else if (message == kPostedEventMessage) {
    CEventBus::SPosted posted = CEventBus::GetInstance()->TakePosted(record);
    if (!posted.record) {
      return 0;
    }
    event = ReadRecord(*posted.record);
    // Freed before the dispatch, so a subscriber that posts again cannot meet it.
    posted.record.reset();
    carried = std::move(posted.carried);
  } else {
    return 0;
  }
  if (CEventBus::GetInstance()->DispatchHeard(event.id, event.first, event.second, event.third)) {
    carried.release();  // the subscriber's now, which read it as an argument
  }
  return 0;
}

void BroadcastEvent(int32_t id, intptr_t first, intptr_t second) {
  CByteStream record(kRecordCapacity);
  WriteRecord(record, id, first, second, 0);
  if (HWND window = CEventBus::GetInstance()->MainWindow()) {
    SendMessage(window, kSentEventMessage, reinterpret_cast<WPARAM>(&record), 0);
  }
}

CByteStream* CEventBus::HoldPosted(std::unique_ptr<CByteStream> record, std::unique_ptr<CByteStream> carried) {
  std::lock_guard<std::mutex> lock(m_postedLock);
  CByteStream* held = record.get();
  m_posted.emplace(held, SPosted{std::move(record), std::move(carried)});
  return held;
}

CEventBus::SPosted CEventBus::TakePosted(const CByteStream* record) {
  std::lock_guard<std::mutex> lock(m_postedLock);
  const auto found = m_posted.find(record);
  if (found == m_posted.end()) {
    return {};
  }
  SPosted taken = std::move(found->second);
  m_posted.erase(found);
  return taken;
}

void CEventBus::DropPosted(const CByteStream* record) {
  std::lock_guard<std::mutex> lock(m_postedLock);
  m_posted.erase(record);
}

namespace {

bool Post(int32_t id, intptr_t first, intptr_t second, intptr_t third, std::unique_ptr<CByteStream> carried) {
  CEventBus* bus = CEventBus::GetInstance();
  HWND window = bus->MainWindow();
  if (window == nullptr) {
    return false;
  }
  auto record = std::make_unique<CByteStream>(kRecordCapacity);
  WriteRecord(*record, id, first, second, third);
  CByteStream* held = bus->HoldPosted(std::move(record), std::move(carried));
  if (PostMessage(window, kPostedEventMessage, reinterpret_cast<WPARAM>(held), 1) == FALSE) {
    bus->DropPosted(held);
    return false;
  }
  return true;
}

}  // namespace

bool BroadcastPostedEvent(int32_t id, intptr_t first, intptr_t second, intptr_t third) {
  return Post(id, first, second, third, nullptr);
}

bool BroadcastPostedStream(int32_t id, std::unique_ptr<CByteStream> stream) {
  stream->position = 0;
  const auto first = reinterpret_cast<intptr_t>(stream.get());
  return Post(id, first, 0, 0, std::move(stream));
}

bool BroadcastPostedStream(int32_t id, intptr_t first, std::unique_ptr<CByteStream> stream) {
  stream->position = 0;
  const auto second = reinterpret_cast<intptr_t>(stream.get());
  return Post(id, first, second, 0, std::move(stream));
}

void BroadcastStreamEvent(CByteStream* stream, int32_t id) {
  stream->position = 0;
  BroadcastEvent(id, reinterpret_cast<intptr_t>(stream), 0);
}
