// The program-wide publish and subscribe registry.
//
// Objects subscribe one delegate each to an event id; any thread publishes an
// id with up to three arguments (or a byte stream), and the bus delivers it on
// the user-interface thread by sending (9025) or posting (9026) a message to
// the main window, whose handler passes it to HandleFrameMessage. The main
// frame sets that window when it is created; tests give a window of their own.
//
// Locks: the bus lock guards the id map, a slot's lock guards its delegates;
// neither is held while a subscriber runs. So a slow subscriber never holds up
// other threads subscribing, and a subscriber may subscribe, unsubscribe or
// publish from inside its call. A delegate removed during a delivery is not
// called again and is freed only after its own call has returned; the
// delegates after it still get the event. Unsubscribing from another thread
// waits for that object's running call, so an object may be destroyed as soon
// as Unsubscribe returns. The bus lives until process exit.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/events/event_delegate.h"
#include "core/stream/byte_stream.h"
#include "platform/win/win_types.h"

inline constexpr UINT kSentEventMessage = 9025;
inline constexpr UINT kPostedEventMessage = 9026;

class CEventSlot {
 public:
  explicit CEventSlot(int32_t id) : m_id(id) {}
  void Add(const CEventDelegateBase& delegate);
  // Once it returns, the object's delegate is out of the list and none of its
  // calls runs on another thread, so the caller may destroy the object.
  void Remove(const CEventDelegateBase& delegate);
  // Invokes the delegates in subscription order until one returns false;
  // false when there was none to invoke.
  bool Fire(intptr_t first, intptr_t second, intptr_t third);

 private:
  struct SRunningCall {
    const void* object;
    std::thread::id thread;
  };
  bool IsRunningElsewhere(const void* object) const;

  const int32_t m_id;
  std::mutex m_lock;
  std::condition_variable m_callEnded;
  CEventDelegateList m_delegates;
  std::vector<SRunningCall> m_running;  // calls in progress, nested ones included
};

class CEventBus {
 public:
  static CEventBus* GetInstance();

  int Subscribe(int32_t id, const CEventDelegateBase& delegate);
  int Unsubscribe(int32_t id, const CEventDelegateBase& delegate);
  // Runs the subscribers of id on the calling thread (the frame's handlers call it).
  int Dispatch(int32_t id, intptr_t first, intptr_t second, intptr_t third);
  // The same, telling whether any subscriber heard it.
  bool DispatchHeard(int32_t id, intptr_t first, intptr_t second, intptr_t third);

  void SetMainWindow(HWND window) { m_mainWindow = window; }
  HWND MainWindow() const { return m_mainWindow; }

  // The main window's handling of 9025 and 9026: reads the marshalling record,
  // frees a posted one, and dispatches. Answers 0; other messages are ignored,
  // as is a posted record the bus does not hold (already handled, or not its own).
  static LRESULT HandleFrameMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // A posted record is the bus's until its message is handled: one whose
  // window went before it was handled is freed with the bus, never lost. So is
  // the stream it carries, if any: handled, the stream goes to the subscribers,
  // and with no subscriber to take it, it is freed.
  CByteStream* HoldPosted(std::unique_ptr<CByteStream> record, std::unique_ptr<CByteStream> carried = nullptr);
  struct SPosted {
    std::unique_ptr<CByteStream> record;
    std::unique_ptr<CByteStream> carried;
  };
  SPosted TakePosted(const CByteStream* record);
  void DropPosted(const CByteStream* record);  // a post that failed: frees what it carried too

 private:
  CEventSlot* FindSlot(int32_t id);

  std::mutex m_lock;
  std::map<int32_t, std::unique_ptr<CEventSlot>> m_slots;
  std::atomic<HWND> m_mainWindow{nullptr};
  std::mutex m_postedLock;
  std::map<const CByteStream*, SPosted> m_posted;
};

// Sent: delivered before the call returns (nothing happens without a main window).
void BroadcastEvent(int32_t id, intptr_t first, intptr_t second);
// Posted: delivered later, in queue order; false when the post failed (the
// record is then freed here).
bool BroadcastPostedEvent(int32_t id, intptr_t first, intptr_t second, intptr_t third);
// Posted with the stream's address as the first argument: the subscriber that
// handles it takes the stream; one never handled is freed with the bus.
bool BroadcastPostedStream(int32_t id, std::unique_ptr<CByteStream> stream);
// The same with the stream's address as the second argument, after `first`.
bool BroadcastPostedStream(int32_t id, intptr_t first, std::unique_ptr<CByteStream> stream);
// Sent with the stream's address as the first argument; subscribers read it
// from position 0, and it stays the publisher's.
void BroadcastStreamEvent(CByteStream* stream, int32_t id);
