#include "misc/help/click_trace.h"

#include "platform/dui/control_ui.h"
#include "platform/win/debug_output.h"

void TraceClick(const DuiLib::TNotifyUI& msg) {
  OutputDebugStringW((msg.sType + L"\t\t" + msg.pSender->GetName() + L"\r\n").GetData());
}
