// Registered window classes of this process, found by name without regard to
// case as Win32 does. A class stays alive while windows of it exist. The
// system's class "Message" is there from the start: its windows answer with
// DefWindowProc until their owner replaces the procedure (GWLP_WNDPROC).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/win/window.h"

namespace orva::win {

struct SWindowClass {
  std::wstring name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC procedure = nullptr;
  HINSTANCE instance = nullptr;
  WNDCLASSEX description;
};

class CWindowClassRegistry {
 public:
  static CWindowClassRegistry& Instance();

  // 0 and the reason in GetLastError when the name is taken or unusable.
  ATOM Register(const WNDCLASSEX& description);
  BOOL Unregister(const std::wstring& name);
  std::shared_ptr<const SWindowClass> Find(const std::wstring& name) const;

 private:
  CWindowClassRegistry();

  mutable std::mutex m_lock;
  ATOM m_nextAtom = 0xC000;
  std::map<std::wstring, std::shared_ptr<const SWindowClass>> m_classes;  // by folded name
};

// Win32 compares class names and window titles without regard to case.
std::wstring FoldCase(const std::wstring& text);
bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b);

}  // namespace orva::win
