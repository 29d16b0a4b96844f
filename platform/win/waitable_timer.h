// Waitable timers: signalled when their due time comes, then again every
// period if one is set. Manual-reset timers stay signalled until set again;
// auto-reset (synchronisation) timers release one wait per expiry. A named
// timer is one object for all the user's processes: one process may wait on
// it while another sets it due now to wake it.
//
// Due times are in 100-nanosecond units: negative means relative to now,
// zero or positive an absolute file time (since 1601, UTC), so 0 is already
// due. Completion routines are not supported.
#pragma once

#include <memory>
#include <mutex>

#include "platform/win/kernel_object.h"
#include "platform/win/kernel_types.h"
#include "platform/win/object_record.h"

inline constexpr DWORD TIMER_MODIFY_STATE = 0x0002;
inline constexpr DWORD TIMER_ALL_ACCESS = 0x1F0003;

using PTIMERAPCROUTINE = void (*)(void* argument, DWORD lowValue, DWORD highValue);

HANDLE CreateWaitableTimer(SECURITY_ATTRIBUTES* attributes, BOOL manualReset, const wchar_t* name);
HANDLE OpenWaitableTimer(DWORD desiredAccess, BOOL inheritHandle, const wchar_t* name);
BOOL SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* dueTime, LONG periodMilliseconds,
                      PTIMERAPCROUTINE completion, void* argument, BOOL resume);
BOOL CancelWaitableTimer(HANDLE timer);

namespace orva::win {

class CWaitableTimer : public CWaitableObject {
 public:
  struct Record {
    std::atomic<uint32_t> change;
    uint32_t signaled;
    uint32_t manualReset;
    uint32_t active;
    int64_t dueNanoseconds;  // on the monotonic clock, which all processes share
    int64_t periodNanoseconds;
  };

  explicit CWaitableTimer(bool manualReset);
  explicit CWaitableTimer(std::unique_ptr<CNamedObjectFile> file) : m_record(std::move(file)) {}

  void Set(Clock::time_point due, std::chrono::milliseconds period);
  void Cancel();

  Taken TryTake(uint32_t token) override;
  void GiveBack() override;
  bool IsSignaled(uint32_t token) override;
  std::atomic<uint32_t>& ChangeWord() override { return m_record->change; }
  bool ChangesFromOutside() const override { return m_record.Named(); }
  std::optional<Clock::time_point> DueTime() override;

 private:
  // Marks the timer signalled when its due time has passed (caller holds both locks).
  void CatchUp();

  std::mutex m_lock;
  CObjectRecord<Record> m_record;
};

}  // namespace orva::win
