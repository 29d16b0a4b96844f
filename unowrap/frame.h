// A document's frame (owned by its document) and the frame's layout manager.
#pragma once

#include "unowrap/callbacks.h"
#include "unowrap/format_state_receiver.h"

namespace UNO {

class CPropertyValue;

class IUILayout : public IInterface {
 public:
  // Flag bits name the menu bar (0x1), status bar (0x2) and tool bars (0x10 and up).
  virtual void ShowElements(uint32_t flags) = 0;
  virtual void HideElements(uint32_t flags) = 0;

 protected:
  ~IUILayout() = default;
};

class IFrame : public IInterface {
 public:
  virtual void Dispatch(const wchar_t* url, CPropertyValue* arguments, int count) = 0;
  virtual void Activate() = 0;
  virtual void AddStatusListener(IFormatStateReceiver* receiver, const wchar_t* url) = 0;
  virtual void RegisterDispatchInterceptor(IDispatcherInterceptor* callback) = 0;
  virtual IUILayout* GetUILayout() = 0;

 protected:
  ~IFrame() = default;
};

}  // namespace UNO
