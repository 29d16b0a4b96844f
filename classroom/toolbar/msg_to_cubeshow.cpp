/*
 * Builds short JSON commands and hands them to the player's window as WM_COPYDATA. FindPlayer
 * stores the window handles that Send uses, so it has to run before a command can go out; until
 * then each command is dropped silently. The test for the host's own show is made anew at every
 * send.
 */
#include "classroom/toolbar/msg_to_cubeshow.h"

#include <cstdio>

#include "app/controls/main_window.h"
#include "platform/win/copy_data.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

// The name goes into the JSON unescaped, so it must hold no quotes or backslashes.
std::string Named(const char* name) {
  return std::string("{\"msg\" : {\"name\" :\"") + name + "\" , \"param\" :{}}}";
}

}  // namespace

MsgToCubeshow* MsgToCubeshow::GetInstance() {
  static MsgToCubeshow* const instance = new MsgToCubeshow;
  return instance;
}

void MsgToCubeshow::FindPlayer() {
  m_hPlayerWnd = FindWindow(nullptr, L"Cubeshow");
  m_hMainWnd = ApplicationMainWindow();
}

bool MsgToCubeshow::IsPlayerTheShow() const { return m_hPlayerWnd != nullptr && g_hSlideShowWnd.load() == nullptr; }

void MsgToCubeshow::Send(const std::string& text) const {
  if (!IsPlayerTheShow()) return;
  COPYDATASTRUCT data;
  data.dwData = kCopyDataCode;
  // The extra byte carries the terminating zero, so the receiver gets a complete C string.
  data.cbData = static_cast<DWORD>(text.size() + 1);
  data.lpData = const_cast<char*>(text.c_str());
  // The call has to be synchronous: data and the text it points to need only live until
  // SendMessage returns, which a posted message would not respect.
  SendMessage(m_hPlayerWnd, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hMainWnd), reinterpret_cast<LPARAM>(&data));
}

void MsgToCubeshow::SendAlert() { Send(Named("Alert")); }
void MsgToCubeshow::SendPreAction() { Send(Named("PreAction")); }
void MsgToCubeshow::SendNextAction() { Send(Named("NextAction")); }
void MsgToCubeshow::SendEnd() { Send(Named("End")); }

void MsgToCubeshow::SendChangePage(int offset) {
  char text[128];
  std::snprintf(text, sizeof text, "{\"msg\" : {\"name\" :\"ChangePage\" , \"param\" :{\"offset\" :%d}}}", offset);
  Send(text);
}
