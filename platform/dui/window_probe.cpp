#include "platform/dui/window_probe.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/dui/label_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/copy_data.h"
#include "platform/win/message_queue.h"
#include "platform/win/utf8.h"

namespace DuiLib {

namespace {

constexpr UINT kAnswerTimeoutMs = 10000;

std::string Quoted(const CDuiString& text) {
  std::string out = "\"";
  for (unsigned char c : orva::win::ToUtf8(text.GetData())) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

CControlUI* Describe(CControlUI* control, void* data) {
  auto& out = *static_cast<std::ostringstream*>(data);
  const RECT& rc = control->GetPos();
  out << (out.tellp() > 1 ? "," : "") << "{\"name\":" << Quoted(control->GetName())
      << ",\"class\":" << Quoted(control->GetClass()) << ",\"text\":" << Quoted(control->GetText())
      << ",\"tooltip\":" << Quoted(control->GetToolTip()) << ",\"visible\":" << (control->IsVisible() ? "true" : "false")
      << ",\"enabled\":" << (control->IsEnabled() ? "true" : "false") << ",\"bkColor\":" << control->GetBkColor()
      << ",\"bkImage\":" << Quoted(control->GetBkImage());
  if (auto* label = static_cast<CLabelUI*>(control->GetInterface(L"Label"))) {
    out << ",\"textColor\":" << label->GetTextColor();
  }
  out << ",\"rect\":[" << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom << "]}";
  return nullptr;
}

std::string PaintedPng(CPaintManagerUI& manager) {
  std::string pattern = (std::filesystem::temp_directory_path() / "orva-probe-XXXXXX").string();
  int fd = mkstemp(pattern.data());
  if (fd < 0) return {};
  close(fd);
  std::string bytes;
  if (manager.CaptureToPng(orva::win::FromUtf8(pattern).c_str())) {
    std::ifstream in(pattern, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::filesystem::remove(pattern);
  return bytes;
}

bool SendAnswer(HWND from, HWND to, ULONG_PTR code, const std::string& bytes) {
  COPYDATASTRUCT copy;
  copy.dwData = code;
  copy.cbData = static_cast<DWORD>(bytes.size());
  copy.lpData = const_cast<char*>(bytes.data());
  DWORD_PTR answer = 0;
  return SendMessageTimeout(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&copy),
                            SMTO_NORMAL, kAnswerTimeoutMs, &answer) != 0;
}

}  // namespace

bool IsProbeRequest(UINT message, LPARAM lParam) {
  if (message != WM_COPYDATA || std::getenv(kProbeVariable) == nullptr) return false;
  const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  return copy != nullptr && copy->dwData == kProbeRequest;
}

std::string DescribeControls(CControlUI* root) {
  std::ostringstream out;
  out << "[";
  if (root) root->FindControl(&Describe, &out, UIFIND_ALL);
  out << "]";
  return out.str();
}

bool AnswerProbe(CPaintManagerUI& manager, HWND replyTo) {
  HWND self = manager.GetPaintWindow();
  bool picture = SendAnswer(self, replyTo, kProbePicture, PaintedPng(manager));
  return SendAnswer(self, replyTo, kProbeControls, DescribeControls(manager.GetRoot())) && picture;
}

}  // namespace DuiLib
