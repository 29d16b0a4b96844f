#include "platform/win/sent_message.h"

#include "platform/win/messages.h"
#include "platform/win/window_table.h"

namespace orva::win {

namespace {
thread_local int t_sentDepth = 0;
}

CSentMessage::CSentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Completion completion)
    : m_window(window), m_message(message), m_wParam(wParam), m_lParam(lParam), m_completion(std::move(completion)) {}

CSentMessage::CSentMessage(HWND window, WPARAM sender, ULONG_PTR dwData, std::vector<BYTE> bytes,
                           Completion completion)
    : m_window(window),
      m_message(WM_COPYDATA),
      m_wParam(sender),
      m_lParam(0),
      m_bytes(std::move(bytes)),
      m_completion(std::move(completion)) {
  m_copy.dwData = dwData;
  m_copy.cbData = static_cast<DWORD>(m_bytes.size());
  m_copy.lpData = m_bytes.empty() ? nullptr : m_bytes.data();
  m_lParam = reinterpret_cast<LPARAM>(&m_copy);
}

CSentMessage::~CSentMessage() { Complete(false, 0); }

void CSentMessage::Run() {
  CWindowTable& table = CWindowTable::Instance();
  if (!table.Contains(m_window)) {
    Complete(false, 0);
    return;
  }
  ++t_sentDepth;
  LRESULT result = table.CallProcedure(m_window, m_message, m_wParam, m_lParam);
  --t_sentDepth;
  Complete(true, result);
}

void CSentMessage::Complete(bool delivered, LRESULT result) {
  if (!m_completion) {
    return;
  }
  Completion completion = std::move(m_completion);
  m_completion = nullptr;
  completion(delivered, result);
}

}  // namespace orva::win

BOOL InSendMessage() { return orva::win::t_sentDepth > 0 ? TRUE : FALSE; }
