// What a click on a shape or a range of text does, and the hyperlinks those
// actions carry. Hyperlinks of a slide are the hyperlink actions of its shapes
// and text ranges, in shape order.
#pragma once

#include <string>

#include "platform/pptcom/com_types.h"
#include "platform/pptcom/host_handle.h"

namespace PowerPoint {

class Hyperlink;

inline constexpr int32_t ppMouseClick = 1;
inline constexpr int32_t ppMouseOver = 2;
inline constexpr int32_t ppActionNone = 0;
inline constexpr int32_t ppActionHyperlink = 7;
inline constexpr int32_t msoHyperlinkRange = 0;
inline constexpr int32_t msoHyperlinkShape = 1;

class ActionSetting : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(ActionSetting)
  int32_t GetAction();
  void PutAction(int32_t action);
  Hyperlink GetHyperlink();
  IDispatchPtr GetParent();
};

class ActionSettings : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(ActionSettings)
  int32_t GetCount();
  ActionSetting Item(int32_t index);  // ppMouseClick or ppMouseOver
  IDispatchPtr GetParent();
};

class Hyperlink : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(Hyperlink)
  std::wstring GetAddress();
  void PutAddress(const std::wstring& address);  // a non-empty address makes the action a hyperlink
  std::wstring GetSubAddress();
  void PutSubAddress(const std::wstring& subAddress);
  std::wstring GetScreenTip();
  void PutScreenTip(const std::wstring& tip);
  int32_t GetType();  // msoHyperlinkRange or msoHyperlinkShape
  IDispatchPtr GetParent();  // the action setting
  // Opens the address, or goes to the sub-address inside the presentation; the
  // host records it (CPresentationHost::FollowedAddresses).
  void Follow();
};

}  // namespace PowerPoint
