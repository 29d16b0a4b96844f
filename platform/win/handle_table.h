// The process-wide table behind kernel HANDLE values.
//
// A handle value is a multiple of four that is never reused while the process
// lives, so a stale handle fails instead of naming a newer object. Any thread
// may add, look up and close handles; lookups return shared references, so an
// object outlives a CloseHandle that races with a call still using it. Unknown
// handles and handles of the wrong kind fail with ERROR_INVALID_HANDLE.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/win/kernel_object.h"
#include "platform/win/last_error.h"
#include "platform/win/win_types.h"

namespace orva::win {

class CHandleTable {
 public:
  static CHandleTable& GetInstance();

  HANDLE Add(std::shared_ptr<CKernelObject> object);
  std::shared_ptr<CKernelObject> Find(HANDLE handle) const;
  bool Close(HANDLE handle);

  // The object of the expected kind, or null with ERROR_INVALID_HANDLE set.
  template <typename T>
  std::shared_ptr<T> FindAs(HANDLE handle) const {
    auto object = std::dynamic_pointer_cast<T>(Find(handle));
    if (!object) {
      SetLastError(ERROR_INVALID_HANDLE);
    }
    return object;
  }

 private:
  CHandleTable() = default;

  mutable std::mutex m_lock;
  uintptr_t m_nextValue = 4;
  std::unordered_map<uintptr_t, std::shared_ptr<CKernelObject>> m_objects;
};

}  // namespace orva::win

BOOL CloseHandle(HANDLE handle);
