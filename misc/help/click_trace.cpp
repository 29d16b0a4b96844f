/*
 * Lets a click handler test the sender and leave the trace in a single call, acting only on true.
 */
#include "misc/help/click_trace.h"

#include "platform/dui/control_ui.h"
#include "platform/win/debug_output.h"

void TraceClick(const DuiLib::TNotifyUI& msg) {
  OutputDebugStringW((msg.sType + L"\t\t" + msg.pSender->GetName() + L"\r\n").GetData());
}

bool IsTracedClickOn(const DuiLib::TNotifyUI& msg, const wchar_t* name) {
  // The null test must come before GetName.
  if (msg.sType != L"click" || msg.pSender == nullptr || msg.pSender->GetName().CompareNoCase(name) != 0) return false;
  TraceClick(msg);
  return true;
}
