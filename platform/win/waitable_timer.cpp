#include "platform/win/waitable_timer.h"

#include <algorithm>
#include <climits>

#include "platform/win/named_object_registry.h"

namespace orva::win {

namespace {

int64_t Nanoseconds(CWaitableObject::Clock::time_point when) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
}

CWaitableObject::Clock::time_point TimePoint(int64_t nanoseconds) {
  return CWaitableObject::Clock::time_point(
      std::chrono::duration_cast<CWaitableObject::Clock::duration>(std::chrono::nanoseconds(nanoseconds)));
}

}  // namespace

CWaitableTimer::CWaitableTimer(bool manualReset) { m_record->manualReset = manualReset ? 1 : 0; }

void CWaitableTimer::CatchUp() {
  Record& record = *m_record;
  int64_t now = Nanoseconds(Clock::now());
  if (!record.active || now < record.dueNanoseconds) {
    return;
  }
  record.signaled = 1;
  if (record.periodNanoseconds > 0) {
    int64_t missed = (now - record.dueNanoseconds) / record.periodNanoseconds + 1;
    record.dueNanoseconds += missed * record.periodNanoseconds;
  } else {
    record.active = 0;
  }
}

void CWaitableTimer::Set(Clock::time_point due, std::chrono::milliseconds period) {
  {
    std::lock_guard lock(m_lock);
    CObjectRecord<Record>::Guard guard(m_record);
    m_record->signaled = 0;
    m_record->active = 1;
    m_record->dueNanoseconds = Nanoseconds(due);
    m_record->periodNanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(period).count();
    // A due time already passed signals now, so a Cancel right after it
    // (start-up's release of a waiting copy) still leaves the timer signalled.
    CatchUp();
  }
  // Waits re-read the due time, here and in other processes.
  NotifyChanged(m_record->change);
}

void CWaitableTimer::Cancel() {
  std::lock_guard lock(m_lock);
  CObjectRecord<Record>::Guard guard(m_record);
  m_record->active = 0;
}

CWaitableObject::Taken CWaitableTimer::TryTake(uint32_t) {
  std::lock_guard lock(m_lock);
  CObjectRecord<Record>::Guard guard(m_record);
  CatchUp();
  if (!m_record->signaled) {
    return Taken::No;
  }
  if (!m_record->manualReset) {
    m_record->signaled = 0;
  }
  return Taken::Yes;
}

void CWaitableTimer::GiveBack() {
  std::lock_guard lock(m_lock);
  CObjectRecord<Record>::Guard guard(m_record);
  m_record->signaled = 1;
}

bool CWaitableTimer::IsSignaled(uint32_t) {
  std::lock_guard lock(m_lock);
  CObjectRecord<Record>::Guard guard(m_record);
  CatchUp();
  return m_record->signaled != 0;
}

std::optional<CWaitableObject::Clock::time_point> CWaitableTimer::DueTime() {
  std::lock_guard lock(m_lock);
  CObjectRecord<Record>::Guard guard(m_record);
  if (!m_record->active) {
    return std::nullopt;
  }
  return TimePoint(m_record->dueNanoseconds);
}

}  // namespace orva::win

namespace {

using orva::win::CNamedObjectFile;
using orva::win::CWaitableTimer;

// 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
constexpr int64_t kUnixEpochInFileTime = 116444736000000000LL;

// A due time further away than this (about 29 years) waits as long as this.
constexpr int64_t kLongestWaitInFileTime = 9000000000000000000LL / 100;

CWaitableTimer::Clock::time_point DueFromFileTime(int64_t due) {
  using namespace std::chrono;
  int64_t fromNow = 0;  // in 100-nanosecond units
  if (due < 0) {
    fromNow = due == INT64_MIN ? kLongestWaitInFileTime : -due;
  } else {
    int64_t now = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100 +
                  kUnixEpochInFileTime;
    fromNow = due - now;
  }
  fromNow = std::clamp(fromNow, int64_t{0}, kLongestWaitInFileTime);
  return CWaitableTimer::Clock::now() + duration_cast<CWaitableTimer::Clock::duration>(nanoseconds(fromNow * 100));
}

CNamedObjectFile::Request TimerRequest(bool create, bool manualReset) {
  CNamedObjectFile::Request request;
  request.kind = CNamedObjectFile::Kind::WaitableTimer;
  request.recordSize = sizeof(CWaitableTimer::Record);
  request.create = create;
  request.initialise = [manualReset](void* memory) {
    orva::win::CObjectRecord<CWaitableTimer::Record>::Initialise(memory, 0u, 0u, manualReset ? 1u : 0u, 0u,
                                                                 int64_t{0}, int64_t{0});
  };
  return request;
}

std::shared_ptr<orva::win::CKernelObject> WrapTimer(std::unique_ptr<CNamedObjectFile> file) {
  return std::make_shared<CWaitableTimer>(std::move(file));
}

}  // namespace

HANDLE CreateWaitableTimer(SECURITY_ATTRIBUTES*, BOOL manualReset, const wchar_t* name) {
  if (!name || !*name) {
    SetLastError(ERROR_SUCCESS);
    return orva::win::CHandleTable::GetInstance().Add(std::make_shared<CWaitableTimer>(manualReset != FALSE));
  }
  return orva::win::OpenNamedHandle<CWaitableTimer>(name, TimerRequest(true, manualReset != FALSE), WrapTimer)
      .handle;
}

HANDLE OpenWaitableTimer(DWORD, BOOL, const wchar_t* name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return orva::win::OpenNamedHandle<CWaitableTimer>(name, TimerRequest(false, false), WrapTimer).handle;
}

BOOL SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* dueTime, LONG periodMilliseconds,
                      PTIMERAPCROUTINE completion, void*, BOOL) {
  auto object = orva::win::CHandleTable::GetInstance().FindAs<CWaitableTimer>(timer);
  if (!object) {
    return FALSE;
  }
  if (!dueTime || periodMilliseconds < 0 || completion) {
    SetLastError(completion ? ERROR_NOT_SUPPORTED : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  object->Set(DueFromFileTime(dueTime->QuadPart), std::chrono::milliseconds(periodMilliseconds));
  return TRUE;
}

BOOL CancelWaitableTimer(HANDLE timer) {
  auto object = orva::win::CHandleTable::GetInstance().FindAs<CWaitableTimer>(timer);
  if (!object) {
    return FALSE;
  }
  object->Cancel();
  return TRUE;
}
