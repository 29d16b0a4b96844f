// The named objects this process has open, by canonical name, so that every
// handle the process opens to one name reaches one object (a mutex owned by a
// thread stays owned by it whichever handle it waits on). Entries are weak:
// the object goes when its last handle and its last user go.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/win/handle_table.h"
#include "platform/win/named_object_file.h"

namespace orva::win {

class CNamedObjectRegistry {
 public:
  static CNamedObjectRegistry& GetInstance();

  using Wrap = std::function<std::shared_ptr<CKernelObject>(std::unique_ptr<CNamedObjectFile>)>;
  struct Found {
    std::shared_ptr<CKernelObject> object;  // null on failure, with the last error set
    bool existed = false;
  };
  Found Get(const std::wstring& name, const CNamedObjectFile::Request& request, const Wrap& wrap);

 private:
  CNamedObjectRegistry() = default;

  std::mutex m_lock;
  std::map<std::wstring, std::weak_ptr<CKernelObject>> m_objects;
};

// A handle to the named object of kind T; `existed` says another handle to it
// was open somewhere. Sets ERROR_ALREADY_EXISTS or ERROR_SUCCESS like the
// Create calls, or fails with null and the reason.
template <typename T>
struct NamedHandle {
  HANDLE handle = nullptr;
  std::shared_ptr<T> object;
  bool existed = false;
};

template <typename T>
NamedHandle<T> OpenNamedHandle(const wchar_t* name, const CNamedObjectFile::Request& request,
                               const CNamedObjectRegistry::Wrap& wrap) {
  auto found = CNamedObjectRegistry::GetInstance().Get(name, request, wrap);
  if (!found.object) {
    return {};
  }
  auto typed = std::dynamic_pointer_cast<T>(found.object);
  if (!typed) {
    SetLastError(ERROR_INVALID_HANDLE);  // the name belongs to another kind of object
    return {};
  }
  HANDLE handle = CHandleTable::GetInstance().Add(typed);
  SetLastError(request.create && found.existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return {handle, typed, found.existed};
}

}  // namespace orva::win
