// Mutexes: owned by one thread at a time, recursively (each wait that takes it
// needs a ReleaseMutex). A named mutex is one object for all the user's
// processes; its owning process holds a file lock on it, so when the owner
// dies, even by SIGKILL, the kernel frees it and the next wait gets it with
// WAIT_ABANDONED. A thread that ends while owning a mutex abandons it the same way.
#pragma once

#include <memory>
#include <mutex>

#include "platform/win/kernel_object.h"
#include "platform/win/kernel_types.h"
#include "platform/win/object_record.h"

inline constexpr DWORD MUTEX_MODIFY_STATE = 0x0001;
inline constexpr DWORD MUTEX_ALL_ACCESS = 0x1F0001;

HANDLE CreateMutex(SECURITY_ATTRIBUTES* attributes, BOOL initialOwner, const wchar_t* name);
HANDLE OpenMutex(DWORD desiredAccess, BOOL inheritHandle, const wchar_t* name);
BOOL ReleaseMutex(HANDLE mutex);

namespace orva::win {

class CMutex : public CWaitableObject, public std::enable_shared_from_this<CMutex> {
 public:
  struct Record {
    std::atomic<uint32_t> change;
    std::atomic<int32_t> ownerProcess;  // set while owned; left set by an owner that died
  };

  CMutex() = default;
  explicit CMutex(std::unique_ptr<CNamedObjectFile> file) : m_record(std::move(file)) {}

  bool Release();
  // Called when the owning thread ends without releasing.
  void Abandon();

  Taken TryTake(uint32_t token) override;
  void GiveBack() override { Release(); }
  bool IsSignaled(uint32_t token) override;
  std::atomic<uint32_t>& ChangeWord() override { return m_record->change; }
  bool ChangesFromOutside() const override { return m_record.Named(); }
  bool NeedsPolling() const override { return m_record.Named(); }

 private:
  std::mutex m_lock;
  DWORD m_owner = 0;
  uint32_t m_depth = 0;
  bool m_abandoned = false;
  CObjectRecord<Record> m_record;
};

}  // namespace orva::win
