// CCmdTarget and the message table: each class that handles messages lists
// them between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP, and a lookup walks the
// table of the class and then those of its bases, so a derived class's entry
// wins and unlisted messages reach the base's. Tables are fixed at build time
// and read only on the thread that owns the window.
#pragma once

#include "platform/mfc/object.h"
#include "platform/win/messages.h"
#include "platform/win/win_types.h"

class CCmdTarget;

struct AFX_MSGMAP_ENTRY {
  UINT message = 0;    // 0 ends a table
  UINT commandId = 0;  // for WM_COMMAND entries
  LRESULT (*invoke)(CCmdTarget* target, WPARAM wParam, LPARAM lParam) = nullptr;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*baseMap)() = nullptr;
  const AFX_MSGMAP_ENTRY* entries = nullptr;
};

class CCmdTarget : public CObject {
 public:
  // Runs the ON_COMMAND entry for `id`; FALSE when no table lists it.
  virtual BOOL OnCmdMsg(UINT id);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // The nearest entry for a window message (commandId ignored) or, for
  // WM_COMMAND, for that command id.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT commandId) const;
};

#define DECLARE_MESSAGE_MAP()                     \
 protected:                                       \
  static const AFX_MSGMAP* GetThisMessageMap();   \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }  \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                  \
    using ThisClass = theClass;                                                      \
    using TheBaseClass = baseClass;                                                  \
    static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                   \
  {0, 0, nullptr}};                                                         \
  static const AFX_MSGMAP map{&TheBaseClass::GetThisMessageMap, entries};   \
  return &map;                                                              \
  }

#define AFX_TARGET(t) static_cast<ThisClass*>(t)

// Handler shapes: LRESULT OnX(WPARAM, LPARAM) for ON_MESSAGE, void OnX() for ON_COMMAND.
#define ON_MESSAGE(message, memberFunction) \
  {static_cast<UINT>(message), 0,           \
   [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { return (AFX_TARGET(t)->*memberFunction)(w, l); }},
#define ON_COMMAND(id, memberFunction)                               \
  {WM_COMMAND, static_cast<UINT>(id), [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
     (AFX_TARGET(t)->*memberFunction)();                             \
     return 0;                                                       \
   }},

// The standard window-message entries, each calling the handler of its usual name.
#define ON_WM_CREATE()                                                                  \
  {WM_CREATE, 0, [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT {                       \
     return AFX_TARGET(t)->OnCreate(reinterpret_cast<CREATESTRUCT*>(l));                \
   }},
#define ON_WM_DESTROY() \
  {WM_DESTROY, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { AFX_TARGET(t)->OnDestroy(); return 0; }},
#define ON_WM_CLOSE() \
  {WM_CLOSE, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { AFX_TARGET(t)->OnClose(); return 0; }},
#define ON_WM_PAINT() \
  {WM_PAINT, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { AFX_TARGET(t)->OnPaint(); return 0; }},
#define ON_WM_SIZE()                                                                           \
  {WM_SIZE, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                              \
     AFX_TARGET(t)->OnSize(static_cast<UINT>(w), static_cast<short>(LOWORD(static_cast<uintptr_t>(l))), \
                           static_cast<short>(HIWORD(static_cast<uintptr_t>(l))));             \
     return 0;                                                                                 \
   }},
#define ON_WM_MOVE()                                                                           \
  {WM_MOVE, 0, [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT {                                \
     AFX_TARGET(t)->OnMove(static_cast<short>(LOWORD(static_cast<uintptr_t>(l))),              \
                           static_cast<short>(HIWORD(static_cast<uintptr_t>(l))));             \
     return 0;                                                                                 \
   }},
#define ON_WM_TIMER()                                                                 \
  {WM_TIMER, 0, [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT {                      \
     AFX_TARGET(t)->OnTimer(static_cast<UINT_PTR>(w));                                \
     return 0;                                                                        \
   }},
#define ON_WM_SYSCOMMAND()                                                            \
  {WM_SYSCOMMAND, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {               \
     AFX_TARGET(t)->OnSysCommand(static_cast<UINT>(w), l);                            \
     return 0;                                                                        \
   }},
#define ON_WM_COPYDATA()                                                                            \
  {WM_COPYDATA, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                               \
     return AFX_TARGET(t)->OnCopyData(CWnd::FromHandle(reinterpret_cast<HWND>(w)),                  \
                                      reinterpret_cast<COPYDATASTRUCT*>(l));                        \
   }},
#define ON_WM_SETFOCUS()                                                              \
  {WM_SETFOCUS, 0, [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT {                   \
     AFX_TARGET(t)->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w)));          \
     return 0;                                                                        \
   }},
