/*
 * Returns the live object for a name if the process has one, and otherwise opens its file, wraps
 * it and remembers it weakly.
 */
#include "platform/win/named_object_registry.h"

namespace orva::win {

CNamedObjectRegistry& CNamedObjectRegistry::GetInstance() {
  static CNamedObjectRegistry registry;
  return registry;
}

CNamedObjectRegistry::Found CNamedObjectRegistry::Get(const std::wstring& name,
                                                      const CNamedObjectFile::Request& request, const Wrap& wrap) {
  std::wstring key = CNamedObjectFile::CanonicalName(name);
  // Held across the open as well, so two threads asking for one name cannot each make an instance.
  std::lock_guard guard(m_lock);
  auto entry = m_objects.find(key);
  if (entry != m_objects.end()) {
    if (auto live = entry->second.lock()) {
      return {live, true};
    }
    m_objects.erase(entry);
  }
  CNamedObjectFile::Opened opened = CNamedObjectFile::Open(name, request);
  if (!opened.file) {
    SetLastError(opened.error);
    return {};
  }
  std::shared_ptr<CKernelObject> object = wrap(std::move(opened.file));
  m_objects[key] = object;
  return {object, opened.existed};
}

}  // namespace orva::win
