/*
 * Ownership is kept at two levels: m_owner and m_depth tell the threads of this process apart, and
 * a named mutex also takes a file lock that keeps other processes out. Taking a mutex enters it in
 * a list of the current thread, the last release removes it, and whatever is still listed when the
 * thread ends is abandoned. Both release and abandonment end by notifying the change word, so
 * waiters try again.
 */
#include "platform/win/mutex.h"

#include <algorithm>
#include <unistd.h>
#include <vector>

#include "platform/win/named_object_registry.h"
#include "platform/win/thread_identity.h"

namespace orva::win {

namespace {

// The mutexes the current thread owns, abandoned when the thread ends.
class COwnedMutexes {
 public:
  ~COwnedMutexes() {
    for (auto& weak : m_owned) {
      if (auto mutex = weak.lock()) {
        mutex->Abandon();
      }
    }
  }
  void Add(const std::shared_ptr<CMutex>& mutex) { m_owned.push_back(mutex); }
  void Remove(const CMutex* mutex) {
    std::erase_if(m_owned, [mutex](const auto& weak) {
      auto live = weak.lock();
      return !live || live.get() == mutex;
    });
  }

 private:
  // Weak, so that owning a mutex does not keep it alive after its last handle is closed.
  std::vector<std::weak_ptr<CMutex>> m_owned;
};

thread_local COwnedMutexes t_owned;

}  // namespace

CWaitableObject::Taken CMutex::TryTake(uint32_t) {
  std::lock_guard guard(m_lock);
  DWORD self = GetCurrentThreadId();
  // Must come before the file lock: that lock belongs to the open file, which all threads here
  // share, so it would not keep a second thread out.
  if (m_owner == self) {
    ++m_depth;
    return Taken::Yes;
  }
  if (m_owner != 0) {
    return Taken::No;
  }
  bool abandoned = m_abandoned;
  if (m_record.Named()) {
    if (!m_record.File()->TryTakeOwnership()) {
      return Taken::No;
    }
    // A clean release leaves 0 here, so a process id still found means the last owner died or its
    // thread ended while owning.
    abandoned = m_record->ownerProcess.exchange(static_cast<int32_t>(::getpid())) != 0;
  }
  m_abandoned = false;
  m_owner = self;
  m_depth = 1;
  // Needs the mutex to be held by a shared_ptr already, as both make_shared calls below ensure.
  t_owned.Add(shared_from_this());
  return abandoned ? Taken::Abandoned : Taken::Yes;
}

bool CMutex::IsSignaled(uint32_t) {
  std::lock_guard guard(m_lock);
  if (m_owner != 0) {
    return m_owner == GetCurrentThreadId();
  }
  if (!m_record.Named()) {
    return true;
  }
  // Peek at the lock: take it and let it go again.
  if (!m_record.File()->TryTakeOwnership()) {
    return false;
  }
  m_record.File()->DropOwnership();
  return true;
}

bool CMutex::Release() {
  {
    std::lock_guard guard(m_lock);
    if (m_owner != GetCurrentThreadId()) {
      SetLastError(ERROR_NOT_OWNER);
      return false;
    }
    // After two takes the first release only brings the depth to 1, and the thread still owns the
    // mutex.
    if (--m_depth > 0) {
      return true;
    }
    m_owner = 0;
    if (m_record.Named()) {
      // Clear the owner before dropping the lock; the other way round, the next taker could see
      // the old id and report an abandoned mutex, or have its own id wiped.
      m_record->ownerProcess.store(0);
      m_record.File()->DropOwnership();
    }
  }
  t_owned.Remove(this);
  NotifyChanged(m_record->change);
  return true;
}

void CMutex::Abandon() {
  {
    std::lock_guard guard(m_lock);
    m_owner = 0;
    m_depth = 0;
    m_abandoned = true;
    if (m_record.Named()) {
      // The record keeps this process as owner, so the next taker, here or
      // elsewhere, learns that the mutex was abandoned.
      m_record.File()->DropOwnership();
    }
  }
  NotifyChanged(m_record->change);
}

}  // namespace orva::win

namespace {

using orva::win::CMutex;
using orva::win::CNamedObjectFile;

CNamedObjectFile::Request MutexRequest(bool create) {
  CNamedObjectFile::Request request;
  request.kind = CNamedObjectFile::Kind::Mutex;
  request.recordSize = sizeof(CMutex::Record);
  request.create = create;
  // Both fields start at 0, so a fresh mutex has no owner and is not abandoned.
  request.initialise = [](void* memory) { orva::win::CObjectRecord<CMutex::Record>::Initialise(memory, 0u, 0); };
  return request;
}

std::shared_ptr<orva::win::CKernelObject> WrapMutex(std::unique_ptr<CNamedObjectFile> file) {
  return std::make_shared<CMutex>(std::move(file));
}

}  // namespace

HANDLE CreateMutex(SECURITY_ATTRIBUTES*, BOOL initialOwner, const wchar_t* name) {
  orva::win::NamedHandle<CMutex> created;
  if (!name || !*name) {
    created.object = std::make_shared<CMutex>();
    created.handle = orva::win::CHandleTable::GetInstance().Add(created.object);
    SetLastError(ERROR_SUCCESS);
  } else {
    created = orva::win::OpenNamedHandle<CMutex>(name, MutexRequest(true), WrapMutex);
  }
  if (!created.handle) {
    return nullptr;
  }
  // Kept because TryTake may change the last error, and the caller reads ERROR_ALREADY_EXISTS from
  // it.
  DWORD error = GetLastError();
  // An existing mutex is opened as it is: asking to own it has no effect then.
  if (initialOwner && !created.existed) {
    created.object->TryTake(0);
  }
  SetLastError(error);
  return created.handle;
}

HANDLE OpenMutex(DWORD, BOOL, const wchar_t* name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return orva::win::OpenNamedHandle<CMutex>(name, MutexRequest(false), WrapMutex).handle;
}

BOOL ReleaseMutex(HANDLE mutex) {
  auto object = orva::win::CHandleTable::GetInstance().FindAs<CMutex>(mutex);
  return object && object->Release() ? TRUE : FALSE;
}
