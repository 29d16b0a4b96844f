#include "tests/upgrade/window_prober.h"

#include <memory>

#include "platform/dui/window_probe.h"
#include "platform/win/copy_data.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace orva::test {

namespace {

constexpr UINT kProbeTimeoutMs = 10000;
WindowView* g_receiving = nullptr;

LRESULT ReplyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COPYDATA || g_receiving == nullptr) return DefWindowProc(window, message, wParam, lParam);
  const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  std::string bytes(static_cast<const char*>(copy->lpData), copy->cbData);
  if (copy->dwData == DuiLib::kProbePicture) {
    g_receiving->png = bytes;
  } else if (copy->dwData == DuiLib::kProbeControls) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    g_receiving->ok = reader->parse(bytes.data(), bytes.data() + bytes.size(), &g_receiving->controls, &errors);
  }
  return 1;
}

}  // namespace

Json::Value WindowView::Control(const std::string& name) const {
  for (const Json::Value& control : controls) {
    if (control["name"].asString() == name) return control;
  }
  return Json::Value();
}

std::vector<Json::Value> WindowView::All(const std::string& name) const {
  std::vector<Json::Value> found;
  for (const Json::Value& control : controls) {
    if (control["name"].asString() == name) found.push_back(control);
  }
  return found;
}

CWindowProber::CWindowProber() = default;

CWindowProber::~CWindowProber() {
  if (m_reply != nullptr) DestroyWindow(m_reply);
}

WindowView CWindowProber::Probe(HWND window) {
  // Made at first use, inside the test's own world of windows, so the answers can reach it.
  if (m_reply == nullptr) {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = &ReplyProcedure;
    windowClass.lpszClassName = L"OrvaTestProbeReply";
    RegisterClassEx(&windowClass);
    m_reply = CreateWindowEx(0, L"OrvaTestProbeReply", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  }
  WindowView view;
  g_receiving = &view;
  COPYDATASTRUCT request;
  request.dwData = DuiLib::kProbeRequest;
  DWORD_PTR answer = 0;
  if (SendMessageTimeout(window, WM_COPYDATA, reinterpret_cast<WPARAM>(m_reply), reinterpret_cast<LPARAM>(&request),
                         SMTO_NORMAL, kProbeTimeoutMs, &answer) == 0) {
    view.error = GetLastError();
  }
  g_receiving = nullptr;
  view.ok = view.ok && answer == 1;
  return view;
}

void ClickControl(HWND window, const Json::Value& control) {
  const Json::Value& rect = control["rect"];
  int x = (rect[0].asInt() + rect[2].asInt()) / 2;
  int y = (rect[1].asInt() + rect[3].asInt()) / 2;
  LPARAM at = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
  PostMessage(window, WM_MOUSEMOVE, 0, at);
  PostMessage(window, WM_LBUTTONDOWN, 1, at);
  PostMessage(window, WM_LBUTTONUP, 0, at);
}

}  // namespace orva::test
