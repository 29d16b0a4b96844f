/*
 * Keeps the window classes in a map keyed by lower-cased name, behind one lock, and puts the Win32
 * class calls on top of it. Classes are handed out as shared pointers, and the number of holders
 * tells whether a class may be unregistered.
 */
#include "platform/win/window_class_registry.h"

#include <cwctype>

#include "platform/win/last_error.h"

namespace orva::win {

std::wstring FoldCase(const std::wstring& text) {
  std::wstring folded = text;
  for (wchar_t& c : folded) {
    c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  }
  return folded;
}

// Folding works character by character and keeps the length, so differing sizes settle the answer
// without folding.
bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && FoldCase(a) == FoldCase(b);
}

CWindowClassRegistry& CWindowClassRegistry::Instance() {
  static auto* registry = new CWindowClassRegistry;  // windows may outlive static destruction order
  return *registry;
}

// Calls Register directly: going through Instance here would re-enter the static that is still
// being initialised.
CWindowClassRegistry::CWindowClassRegistry() {
  WNDCLASSEX message;
  message.lpfnWndProc = &DefWindowProc;
  message.lpszClassName = L"Message";
  Register(message);
}

ATOM CWindowClassRegistry::Register(const WNDCLASSEX& description) {
  if (!description.lpszClassName || !*description.lpszClassName || !description.lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring name = description.lpszClassName;
  // The window directory keeps one field per line.
  if (name.find(L'\n') != std::wstring::npos) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Held from the duplicate check to the insertion, so two threads cannot both register one name.
  std::lock_guard guard(m_lock);
  std::wstring key = FoldCase(name);
  if (m_classes.contains(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto registered = std::make_shared<SWindowClass>();
  registered->name = name;
  registered->atom = m_nextAtom++;
  registered->style = description.style;
  registered->procedure = description.lpfnWndProc;
  registered->instance = description.hInstance;
  registered->description = description;
  // The caller's string may not outlive the call, so the description points at the registry's own
  // copy. The menu name is not copied and is therefore cleared.
  registered->description.lpszClassName = registered->name.c_str();
  registered->description.lpszMenuName = nullptr;
  m_classes.emplace(key, registered);
  return registered->atom;
}

BOOL CWindowClassRegistry::Unregister(const std::wstring& name) {
  std::lock_guard guard(m_lock);
  auto found = m_classes.find(FoldCase(name));
  if (found == m_classes.end()) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // The map accounts for one reference. Any more come from window records or from pointers
  // obtained through Find, and each of them blocks removal.
  if (found->second.use_count() > 1) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  m_classes.erase(found);
  return TRUE;
}

std::shared_ptr<const SWindowClass> CWindowClassRegistry::Find(const std::wstring& name) const {
  std::lock_guard guard(m_lock);
  auto found = m_classes.find(FoldCase(name));
  return found == m_classes.end() ? nullptr : found->second;
}

}  // namespace orva::win

ATOM RegisterClassEx(const WNDCLASSEX* windowClass) {
  if (!windowClass) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return orva::win::CWindowClassRegistry::Instance().Register(*windowClass);
}

BOOL UnregisterClass(const wchar_t* className, HINSTANCE) {
  if (!className) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return orva::win::CWindowClassRegistry::Instance().Unregister(className);
}

// The class name in the result points into the registry's copy, so it is valid only while the
// class exists.
BOOL GetClassInfoEx(HINSTANCE, const wchar_t* className, WNDCLASSEX* windowClass) {
  auto found = className ? orva::win::CWindowClassRegistry::Instance().Find(className) : nullptr;
  if (!found || !windowClass) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *windowClass = found->description;
  return TRUE;
}
