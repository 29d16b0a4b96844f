#include "classroom/plugin/kyr_callbacks.h"
#include "classroom/plugin/kyr_tool_states.h"

#include <algorithm>
#include <cstring>

#include <json/json.h>

#include "account/client/zv_cloud_user.h"
#include "app/controls/message_box.h"
#include "app/controls/toast.h"
#include "app/services/top_window_list.h"
#include "classroom/desktop/desktop_instrument_ui.h"
#include "classroom/plugin/kyr_player.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "core/events/event_bus.h"
#include "core/files/json_file.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "platform/gfx/decoded_image.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/window_dc.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "remote/interact/mobile_interact_class.h"

namespace {

constexpr UINT kUICommandMessage = 2027;
constexpr WPARAM kShowScreenToolBarCommand = 222;
constexpr WPARAM kShowDesktopToolBarCommand = 223;
constexpr int kFullSizeCapture = 2;
constexpr DWORD kToastMs = 2000;
constexpr size_t kQuestionTypeBytes = 260;
constexpr int kBoxFirstButton = 50;
constexpr int kStoredStatesComponent = 2;
constexpr const wchar_t* kPageControlClass = L"CEFOCX";
constexpr UINT kRepaintPageMessage = 1014;
constexpr UINT kEnableNavigationMessage = 1015;
constexpr UINT kDisableNavigationMessage = 1016;

CKyrPlayer* g_host = nullptr;

// The message box of each kind: its buttons' text, its type, and the codes for the first button and any other.
struct SBoxKind {
  int kind;
  int buttons;
  int type;
  int32_t first;
  int32_t other;
};
constexpr SBoxKind kBoxKinds[] = {
    {0, 127015, 0, 1, 1},  // OK
    {1, 127011, 4, 1, 2},  // OK, Cancel
    {4, 127008, 4, 6, 7},  // Yes, No (Cancel counts as No)
};

uint8_t* HandedCopy(const void* bytes, size_t size) {
  auto* buffer = new uint8_t[size];
  std::memcpy(buffer, bytes, size);
  return buffer;
}

char* HandedText(const std::string& text) {
  return reinterpret_cast<char*>(HandedCopy(text.c_str(), text.size() + 1));
}

void FreeBuffer(void* buffer) { delete[] static_cast<uint8_t*>(buffer); }

// Hides the window when it shows; true when it did.
bool HideIfShown(HWND window) {
  if (window == nullptr || !::IsWindowVisible(window)) return false;
  ::ShowWindow(window, SW_HIDE);
  return true;
}

// The slide show's window, else the rectangle of the last start; divided in size by `divisor`.
std::vector<uint8_t> CaptureSlideJpeg(int divisor) {
  RECT source = g_host->SlideRect();
  if (HWND show = ::FindWindow(L"screenClass", nullptr)) ::GetWindowRect(show, &source);
  const int width = source.right - source.left;
  const int height = source.bottom - source.top;
  if (width <= 0 || height <= 0) return {};
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width / divisor, height / divisor);
  HGDIOBJ previous = ::SelectObject(memory, bitmap);
  ::StretchBlt(memory, 0, 0, width / divisor, height / divisor, screen, source.left, source.top, width, height,
               SRCCOPY | CAPTUREBLT);
  ::SelectObject(memory, previous);
  const std::vector<uint8_t> jpeg = orva::gfx::EncodeBitmapImage(bitmap, orva::gfx::ImageFormat::Jpeg);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return jpeg;
}

bool CaptureSlide(int32_t kind, uint8_t** buffer, int32_t* size) {
  CDesktopInstrumentUI* desktop = CDesktopInstrumentUI::Current();
  const bool desktopHidden = desktop != nullptr && HideIfShown(desktop->GetHWND());
  const bool barHidden = HideIfShown(CScreenInstrumentUI::CurrentWindow());
  const std::vector<uint8_t> jpeg = CaptureSlideJpeg(kind == kFullSizeCapture ? 1 : 2);
  if (buffer != nullptr) *buffer = jpeg.empty() ? nullptr : HandedCopy(jpeg.data(), jpeg.size());
  if (size != nullptr) *size = static_cast<int32_t>(jpeg.size());
  const HWND frame = CEventBus::GetInstance()->MainWindow();
  if (barHidden) ::PostMessage(frame, kUICommandMessage, kShowScreenToolBarCommand, 0);
  if (desktopHidden) ::PostMessage(frame, kUICommandMessage, kShowDesktopToolBarCommand, 0);
  return true;
}

bool SendSlideWebEvent(const char* name, const char* data) {
  if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) {
    manager->SendEventToCefByThread(Utf8ToWide(name != nullptr ? name : ""), Utf8ToWide(data != nullptr ? data : ""));
  }
  return true;
}

void* GetMainWindow() { return CEventBus::GetInstance()->MainWindow(); }

int32_t ShowKyrMessageBox(const char* text, const char* caption, int32_t kind) {
  for (const SBoxKind& box : kBoxKinds) {
    if (box.kind != kind) continue;
    const std::wstring buttons = DuiLib::CLanguage::GetText(box.buttons).GetData();
    const UINT answer = ShowMessageBox(nullptr, Utf8ToWide(text != nullptr ? text : "").c_str(),
                                       Utf8ToWide(caption != nullptr ? caption : "").c_str(), buttons.c_str(), box.type,
                                       0, true);
    return static_cast<int>(answer) == kBoxFirstButton ? box.first : box.other;
  }
  return 0;
}

void ShowKyrToast(const char* text, int32_t) {
  ShowScreenToast(Utf8ToWide(text != nullptr ? text : "").c_str(), true, kToastMs, ::FindWindow(L"screenClass", nullptr));
}

void DoNothing() {}

// No exam page's question type is known to the host yet: no type.
// At most 259 bytes of the type's UTF-8 text, never a character cut in two, then the NUL, in 260 bytes.
char* GetQuestionType() {
  std::string type = WideToUtf8(g_host->GetCurrentQuestionType());
  if (type.empty()) return nullptr;
  size_t length = std::min(type.size(), kQuestionTypeBytes - 1);
  while (length < type.size() && length > 0 && (static_cast<uint8_t>(type[length]) & 0xC0) == 0x80) --length;
  auto* buffer = new uint8_t[kQuestionTypeBytes]();
  std::memcpy(buffer, type.data(), length);
  return reinterpret_cast<char*>(buffer);
}

void SetButtonState(int32_t component, int32_t button, int32_t state) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"KyrSetButtonState ComponentID:%d,ButtonID:%d,State:%d",
           component, button, state);
  if (component == kStoredStatesComponent) g_host->SetButtonStateOf(button, state);
}

char* KyrInvokePavletMethodCallback(const char* method, const char* parameters) {
  const std::optional<std::string> answer = AnswerKyrMethod(method != nullptr ? method : "", parameters);
  return answer && !answer->empty() ? HandedText(*answer) : nullptr;
}

std::optional<Json::Value> ParseParameters(const char* parameters) {
  if (parameters == nullptr) return std::nullopt;
  Json::Value root;
  if (!ParseJsonText(parameters, root) || !root.isObject()) return std::nullopt;
  return root;
}

std::string Success(bool success) {
  Json::Value answer;
  answer["is_success"] = success;
  return Json::StyledWriter().write(answer);
}

// A window the plug-in keeps in front of the show, named in hexadecimal.
std::optional<std::string> UpdateTopmostWindow(const char* parameters) {
  const std::optional<Json::Value> root = ParseParameters(parameters);
  if (!root || !(*root)["type"].isString() || !(*root)["hwnd"].isString()) return Success(false);
  const std::string type = (*root)["type"].asString();
  const auto window = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoull((*root)["hwnd"].asCString(), nullptr, 16)));
  if (type == "add") TopWindowListSlot::Get().AddNormal(window);
  if (type == "delete") TopWindowListSlot::Get().Remove(window);
  return Success(true);
}

// A page event for the slide's web control.
std::optional<std::string> SendH5Event(const char* parameters) {
  const std::optional<Json::Value> root = ParseParameters(parameters);
  if (!root || !(*root)["type"].isString() || !(*root)["event_name"].isString() || !(*root)["event_data"].isString()) {
    return Success(false);
  }
  if ((*root)["type"].asString() != "exam") return Success(false);
  SendSlideWebEvent((*root)["event_name"].asCString(), (*root)["event_data"].asCString());
  return Success(true);
}

std::optional<std::string> ToolbarPosition(const char*) {
  CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
  if (bar == nullptr) return std::nullopt;
  return WideToUtf8(bar->GetToolbarPos());
}

std::optional<std::string> HeadPhotos(const char*) {
  const std::wstring photos = GetCloudUserService()->GetStudentHeadPhotoList();
  if (photos.empty()) return std::nullopt;
  return WideToUtf8(photos);
}

// The embedded page control of the slide, told to repaint or to let the show's keys through.
void PostToPageControl(UINT message) {
  if (HWND control = ::FindWindow(kPageControlClass, nullptr)) ::PostMessage(control, message, 0, 0);
}

std::optional<std::string> RepaintWindow(const char* parameters) {
  const std::optional<Json::Value> root = ParseParameters(parameters);
  if (root && (*root)["name"].isString() && (*root)["name"].asString() == "cef") PostToPageControl(kRepaintPageMessage);
  return std::nullopt;
}

std::optional<std::string> EnableShowNavigation(const char* parameters) {
  const std::optional<Json::Value> root = ParseParameters(parameters);
  const bool disable = root && (*root)["enable"].isBool() && !(*root)["enable"].asBool();
  PostToPageControl(disable ? kDisableNavigationMessage : kEnableNavigationMessage);
  return std::nullopt;
}

std::optional<std::string> NotifyStudentChange(const char* parameters) {
  const std::optional<Json::Value> root = ParseParameters(parameters);
  if (root && root->isMember("students")) CMobileInteractClass::GetInstance()->NotifyStudentChangeToMobile(parameters);
  return std::nullopt;
}

std::optional<std::string> NotifyState(const char* parameters) {
  NotifyKyrToolState(parameters, *CMobileInteractClass::GetInstance());
  return std::nullopt;
}

std::optional<std::string> NotifyCommandResult(const char* parameters) {
  NotifyKyrCommandResult(parameters, *CMobileInteractClass::GetInstance());
  return std::nullopt;
}

std::optional<std::string> GetToolInformation(const char* parameters) {
  return CKyrToolCatalogue::Instance().Information(parameters);
}

std::optional<std::string> ToolboxChange(const char* parameters) {
  NotifyKyrToolboxChange(parameters);
  return std::nullopt;
}

using MethodHandler = std::optional<std::string> (*)(const char* parameters);
constexpr std::pair<const char*, MethodHandler> kMethods[] = {
    {"get_toolbar_pos", &ToolbarPosition},
    {"get_head_photo", &HeadPhotos},
    {"send_h5_event", &SendH5Event},
    {"send_h5_event_utf8", &SendH5Event},
    {"update_topmost_window", &UpdateTopmostWindow},
    {"repaint_window", &RepaintWindow},
    {"enable_microsoft_ppt_navigation", &EnableShowNavigation},
    {"notify_student_change", &NotifyStudentChange},
    {"notify_state", &NotifyState},
    {"notify_cmd_execution_result", &NotifyCommandResult},
    {"get_tool_information", &GetToolInformation},
    {"notify_toolbox_change", &ToolboxChange},
};

}  // namespace

std::optional<std::string> AnswerKyrMethod(const std::string& method, const char* parameters) {
  for (const auto& [name, handler] : kMethods) {
    if (method == name) return handler(parameters);
  }
  return std::nullopt;
}

void HandKyrCallbacks(const SKyrSdkEntries& entries, CKyrPlayer& host) {
  g_host = &host;
  entries.setCallback(&FreeBuffer, &CaptureSlide, &SendSlideWebEvent, &GetMainWindow, &ShowKyrMessageBox, &ShowKyrToast,
                      &DoNothing, &GetQuestionType, &SetButtonState);
  entries.setInvokePavletMethodCallback(&KyrInvokePavletMethodCallback);
}
