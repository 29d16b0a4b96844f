// window_peer serve <class> <title>
//   Lists a top-level window and serves it until it is closed; prints "hwnd=<handle>"
//   once the window is listed. The window answers WM_COPYDATA with the bytes'
//   checksum and kAskPeer with kPeerAnswer; each copy-data 2000 (the 3D
//   presentation tool's messages) it receives is printed as
//   "copydata=2000 <hex bytes>".
// window_peer send <class> <title> <message> <wParam> <lParam>
// window_peer post <class> <title> <message> <wParam> <lParam>
// window_peer copydata <class> <title> <dwData> <size>
//   Finds the window by class and title and delivers one message; prints
//   "result=<answer> error=<last error>". copydata sends Pattern(size) with its
//   own reply window in wParam, which answers kAskPeer while the send waits.
// window_peer copybytes <class> <title> <dwData> <hex bytes, - for none, or fill:<n>>
//   As copydata, with the given bytes (none: a null payload; fill: n bytes of 'a').
// A title of * finds the window by its class alone.
// window_peer drag <x> <y> <path or URI>...
//   Drags the items onto the window at the screen point, as a file manager
//   does; prints "found=<0|1> accepted=<0|1> finished=<0|1>".
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/copy_data.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "tests/support/window_peer/file_drag_source.h"
#include "tests/support/window_peer/peer_protocol.h"

namespace {

using namespace orva::test::peer;

std::wstring Wide(const char* text) {
  std::wstring wide;
  for (const char* p = text; *p; ++p) {
    wide += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  }
  return wide;
}

void PrintCopyData(const COPYDATASTRUCT& copy) {
  std::printf("copydata=%llu ", static_cast<unsigned long long>(copy.dwData));
  const auto* bytes = static_cast<const uint8_t*>(copy.lpData);
  for (DWORD i = 0; bytes != nullptr && i < copy.cbData; ++i) std::printf("%02X", bytes[i]);
  std::printf("\n");
  std::fflush(stdout);
}

LRESULT PeerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COPYDATA: {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (copy->dwData == kRecordedCopyData) PrintCopyData(*copy);
      return static_cast<LRESULT>(Checksum(copy->lpData, copy->cbData));
    }
    case kAskPeer:
      return kPeerAnswer;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

HWND CreatePeerWindow(const std::wstring& className, const std::wstring& title) {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = PeerProcedure;
  windowClass.lpszClassName = className.c_str();
  RegisterClassEx(&windowClass);
  ChangeWindowMessageFilter(kAskPeer, MSGFLT_ADD);
  return CreateWindowEx(0, className.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                        nullptr, nullptr);
}

int Serve(const std::wstring& className, const std::wstring& title) {
  HWND window = CreatePeerWindow(className, title);
  if (!window) {
    return 2;
  }
  std::printf("hwnd=%llu\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
  std::fflush(stdout);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    DispatchMessage(&msg);
  }
  return 0;
}

void Report(LRESULT result) {
  std::printf("result=%lld error=%u\n", static_cast<long long>(result), static_cast<unsigned>(GetLastError()));
}

// "fill:<n>" is n bytes of 'a', for payloads too long for a command line.
std::vector<uint8_t> FromHex(const std::string& hex) {
  if (hex.rfind("fill:", 0) == 0) return std::vector<uint8_t>(std::strtoull(hex.c_str() + 5, nullptr, 10), 'a');
  std::vector<uint8_t> bytes;
  for (size_t i = 0; hex != "-" && i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

int Deliver(const std::string& mode, HWND target, char** args) {
  SetLastError(ERROR_SUCCESS);
  if (mode == "copydata" || mode == "copybytes") {
    HWND reply = CreatePeerWindow(kReplyClass, L"");
    std::vector<uint8_t> bytes =
        mode == "copydata" ? Pattern(std::strtoull(args[1], nullptr, 10)) : FromHex(args[1]);
    COPYDATASTRUCT copy;
    copy.dwData = std::strtoull(args[0], nullptr, 10);
    copy.cbData = static_cast<DWORD>(bytes.size());
    copy.lpData = bytes.empty() ? nullptr : bytes.data();
    Report(SendMessage(target, WM_COPYDATA, reinterpret_cast<WPARAM>(reply), reinterpret_cast<LPARAM>(&copy)));
    return 0;
  }
  auto message = static_cast<UINT>(std::strtoul(args[0], nullptr, 10));
  auto wParam = static_cast<WPARAM>(std::strtoull(args[1], nullptr, 10));
  auto lParam = static_cast<LPARAM>(std::strtoll(args[2], nullptr, 10));
  if (mode == "post") {
    Report(PostMessage(target, message, wParam, lParam));
    return 0;
  }
  DWORD_PTR answer = 0;
  LRESULT sent = SendMessageTimeout(target, message, wParam, lParam, SMTO_ABORTIFHUNG, 10000, &answer);
  Report(sent ? static_cast<LRESULT>(answer) : 0);
  return 0;
}

}  // namespace

int Drag(int argc, char** argv) {
  const std::vector<std::string> items(argv + 4, argv + argc);
  const SDragOutcome outcome = DragFiles(std::atoi(argv[2]), std::atoi(argv[3]), items);
  std::printf("found=%d accepted=%d finished=%d\n", outcome.targetFound, outcome.accepted, outcome.finished);
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "drag") {
    return Drag(argc, argv);
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: window_peer serve|send|post|copydata <class> <title> ...\n");
    return 2;
  }
  std::string mode = argv[1];
  std::wstring className = Wide(argv[2]);
  std::wstring title = Wide(argv[3]);
  if (mode == "serve") {
    return Serve(className, title);
  }
  int needed = mode == "copydata" || mode == "copybytes" ? 6 : 7;
  if (argc < needed) {
    std::fprintf(stderr, "window_peer %s: missing arguments\n", mode.c_str());
    return 2;
  }
  HWND target = FindWindow(className.c_str(), title == L"*" ? nullptr : title.c_str());
  if (!target) {
    std::printf("not found\n");
    return 3;
  }
  return Deliver(mode, target, argv + 4);
}
