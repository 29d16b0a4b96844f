// Stand-in for the VR media player. It lists one top-level window of class
// "UnityWndClass" titled "ZizuzodevUvezav", shown, and listens on 127.0.0.1 at
// the port ORVASHOW_PANOVUE_PORT names (12001 without it) for commands, each a
// JSON text ended by a NUL byte. A play (code 1) shows its window, a stop
// (code 4) hides it. It records {"program": "Panovue", "event": "start" with
// "line" (its first argument) | "message" with "text" | "closed", "pid"} in
// <ORVASHOW_RECORDER_DIR>/Panovue.jsonl, and ends on WM_CLOSE.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <json/json.h>

#include "platform/maker/recorder/record_file.h"
#include "platform/maker/sibling/program_window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr UINT kShowCommand = WM_USER + 1;  // wParam: a ShowWindow command

void Record(const char* event, const char* member = nullptr, const std::string& value = {}) {
  Json::Value record;
  record["program"] = "Panovue";
  record["event"] = event;
  if (member != nullptr) record[member] = value;
  record["pid"] = static_cast<Json::Int64>(getpid());
  AppendRecord(record, "Panovue");
}

void OnMessage(HWND window, const std::string& text) {
  Record("message", "text", text);
  Json::Value command;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(text.data(), text.data() + text.size(), &command, &errors) || !command.isObject()) return;
  const int code = command["code"].isInt() ? command["code"].asInt() : 0;
  if (code == 1) PostMessage(window, kShowCommand, SW_SHOW, 0);
  if (code == 4) PostMessage(window, kShowCommand, SW_HIDE, 0);
}

// Serves one connection after another; ends with the process.
void Listen(HWND window) {
  const char* portText = std::getenv("ORVASHOW_PANOVUE_PORT");
  const int port = portText != nullptr && *portText != '\0' ? std::atoi(portText) : 12001;
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int yes = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listener, 4) != 0) {
    Record("listen failed");
    return;
  }
  Record("listening");
  for (;;) {
    const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::string pending;
    char buffer[4096];
    for (ssize_t got; (got = recv(connection, buffer, sizeof(buffer), 0)) > 0;) {
      pending.append(buffer, static_cast<size_t>(got));
      for (size_t end; (end = pending.find('\0')) != std::string::npos; pending.erase(0, end + 1))
        OnMessage(window, pending.substr(0, end));
    }
    close(connection);
  }
}

LRESULT PlayerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kShowCommand:
      ShowWindow(window, static_cast<int>(wParam));
      return 0;
    case WM_CLOSE:
      Record("closed");
      break;
  }
  return orva::maker::ProgramWindowProcedure(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  HWND window = orva::maker::CreateProgramWindow(PlayerProcedure, L"UnityWndClass", L"ZizuzodevUvezav",
                                                 {.style = WS_OVERLAPPEDWINDOW, .width = 640, .height = 360});
  if (!window) return 2;
  Record("start", "line", argc > 1 ? argv[1] : "");
  std::thread(Listen, window).detach();
  ShowWindow(window, SW_SHOW);
  orva::maker::RunProgramLoop();
  _exit(0);  // the listening thread ends with the process
}
