#include "classroom/pager/msg_to_cubeshow.h"

#include <cstdio>

#include "core/events/event_bus.h"
#include "platform/win/copy_data.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

constexpr ULONG_PTR kCubeshowMessage = 2000;
constexpr size_t kChangePageChars = 128;

}  // namespace

MsgToCubeshow* MsgToCubeshow::GetInstance() {
  static MsgToCubeshow* const sender = new MsgToCubeshow;
  return sender;
}

void MsgToCubeshow::FindPlayer() {
  m_player = ::FindWindow(nullptr, L"Cubeshow");
  m_mainWindow = CEventBus::GetInstance()->MainWindow();
}

bool MsgToCubeshow::IsPlayerTheShow() { return m_player != nullptr && g_hSlideShowWnd.load() == nullptr; }

void MsgToCubeshow::SendAlert() { SendNamed("Alert"); }
void MsgToCubeshow::SendPreAction() { SendNamed("PreAction"); }
void MsgToCubeshow::SendNextAction() { SendNamed("NextAction"); }
void MsgToCubeshow::SendEnd() { SendNamed("End"); }

void MsgToCubeshow::SendChangePage(int offset) {
  char text[kChangePageChars];
  std::snprintf(text, sizeof text, R"({"msg" : {"name" :"ChangePage" , "param" :{"offset" :%d}}})", offset);
  Send(text);
}

void MsgToCubeshow::SendNamed(const char* name) {
  Send(std::string(R"({"msg" : {"name" :")") + name + R"(" , "param" :{}}})");
}

void MsgToCubeshow::Send(const std::string& text) {
  if (!IsPlayerTheShow()) return;
  std::string bytes = text;  // the tool reads the terminating NUL as part of the message
  COPYDATASTRUCT copy;
  copy.dwData = kCubeshowMessage;
  copy.cbData = static_cast<DWORD>(bytes.size() + 1);
  copy.lpData = bytes.data();
  ::SendMessage(m_player, WM_COPYDATA, reinterpret_cast<WPARAM>(m_mainWindow), reinterpret_cast<LPARAM>(&copy));
}
