#include "classroom/tools/subject_tool_item_ui.h"

#include <json/json.h>

#include "account/client/zv_cloud_user.h"
#include "app/controls/toast.h"
#include "app/services/frame_services.h"
#include "app/services/kyr_player.h"
#include "app/services/show_services.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "classroom/catalogue/course_player_launch.h"
#include "classroom/pager/screen_pagger_ui.h"
#include "classroom/toolbar/instrument_item_ui.h"
#include "classroom/toolbar/instrument_view.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "cloud/statistics/statistics.h"
#include "cloud/statistics/statistics_host.h"
#include "core/events/http_delegate.h"
#include "core/process/command_line_builder.h"
#include "core/process/process_lookup.h"
#include "core/system/system_information.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/clock.h"
#include "platform/win/handle_table.h"
#include "platform/win/process.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "remote/processor/calculator.h"

namespace {

constexpr int kPlugInNotReadyText = 123000;
constexpr int kCalculatorTitleText = 131000;
constexpr int kExecToolEvent = 1203;
constexpr wchar_t kNewWordKey[] = L"NewWord";
constexpr wchar_t kToolUsePath[] = L"/Orvaneppt/EventTool.php";
constexpr int kWindowWaits = 20;
constexpr DWORD kWindowWaitMs = 50;

void EndProcess(HANDLE& process) {
  if (!process) return;
  TerminateProcess(process, 0);
  CloseHandle(process);
  process = nullptr;
}

// The file-name part of the tool's address, after the last backslash.
std::wstring ProgramNameOf(const std::wstring& url) {
  const size_t slash = url.find_last_of(L"\\/");
  return slash == std::wstring::npos ? url : url.substr(slash + 1);
}

}  // namespace

std::string ToolUseReportBody(const CSubjectToolModel& tool, const std::string& mac, uint32_t userId,
                              const std::wstring& version, const std::wstring& languageCode) {
  Json::Value body(Json::objectValue);
  body["toolName"] = WideToUtf8(tool.toolName);
  if (tool.inGroup) body["typeName"] = WideToUtf8(tool.groupTypeName);
  body["mac"] = mac;
  body["userId"] = std::to_string(userId);
  body["version"] = WideToUtf8(version);
  body["i18n"] = WideToUtf8(languageCode);
  body["is_beta"] = false;
  return body.toStyledString();
}

CSubjectToolItemUI::CSubjectToolItemUI() {
  if (CScreenPaggerUI* pager = CScreenPaggerUI::Current()) pager->AddPageListener(this);
}

CSubjectToolItemUI::~CSubjectToolItemUI() {
  if (CScreenPaggerUI* pager = CScreenPaggerUI::Current()) pager->RemovePageListener(this);
  EndStartedProcess();
}

void CSubjectToolItemUI::EndStartedProcess() { EndProcess(m_hProcess); }

void CSubjectToolItemUI::Init() {
  CToolItemUI::Init();
  if (DuiLib::CControlUI* padding = FindSubControl(L"item_padding")) padding->SetVisible(false);
  if (!m_model) return;
  SetName(m_model->toolKey.c_str());
  SetToolName(m_model->toolName.c_str());
  const std::wstring folder = m_model->is_entry ? std::wstring(DuiLib::CPaintManagerUI::GetResourcePath().GetData())
                                                : GetPlayerConfigDirectory();
  SetToolImage(folder + m_model->icon);
  ShowTestMark(m_model->istest);
}

bool CSubjectToolItemUI::PlugInReady() {
  bool browserReady = true;
  if (KyrPlayerSlot::Get().GetUnzipStatus(browserReady, false) == kUnzipReady) return true;
  ShowToast(DuiLib::CLanguage::GetText(kPlugInNotReadyText).GetData(), true, 3000);
  return false;
}

void CSubjectToolItemUI::ReportToolUse() const {
  std::string mac;
  if (!GetMacAddressFromAdapters(mac)) return;
  CZVCloudUser* user = GetCloudUserService();
  CAppSettings* settings = GetAppSettings();
  const std::string body = ToolUseReportBody(*m_model.Get(), mac, user ? user->UserId() : 0,
                                             settings->GetVersionString(), settings->GetLanguageCode());
  // The statistics host setting gives the scheme, host and port; the reply is not read.
  CHttpDelegateStatic storage(nullptr);
  PostToStatisticsHost(kToolUsePath, body, MakeNullHttpDelegate(storage), false);
}

void CSubjectToolItemUI::Execute(CInstrumentView*) {
  if (!PlugInReady() || !m_model) return;
  ReportToolUse();
  LuaManagerSlot::Get().CallLuaEvent("lua_PlaySubjectTool", WideToUtf8(m_model->toolKey));
  if (m_model->toolKey == kNewWordKey) {
    CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
    // As a click on the bar's new-word item does: its view comes up in the bar's tab, then the item is selected.
    if (CInstrumentItemUI* item = bar ? bar->GetActiveNewWordItem() : nullptr) {
      item->ShowView();
      item->OnSelect();
    }
    return;
  }
  if (m_model->isAddTool) {
    if (m_model->isToolTop) {
      NewWebQuestionUISlot::Get().RunWebQuestionTool(m_model->url, m_model->option);
    } else {
      NewWordActivateUISlot::Get().RunWordCardTool(m_model->url, m_model->option);
    }
    return;
  }
  EndStartedProcess();
  HANDLE started = nullptr;
  if (StartCoursePlayer(m_model->url, RunningSlideShowWindow(), &started)) m_hProcess = started;
}

bool CExecToolItemUI::IsStaleWindowRect(const RECT& rect) {
  const auto negative = [](LONG value) { return value >= -65536 && value <= -1; };
  const bool allNegative = negative(rect.left) && negative(rect.top) && negative(rect.right) && negative(rect.bottom);
  const bool allZero = rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
  return allNegative || allZero;
}

HWND CExecToolItemUI::FindProgramWindow(bool checkStale) const {
  if (HWND byClass = FindWindow(L"CalcFrame", nullptr)) return byClass;
  HWND byTitle = FindWindow(nullptr, DuiLib::CLanguage::GetText(kCalculatorTitleText).GetData());
  if (!byTitle || !checkStale) return byTitle;
  // A window whose place cannot be read is taken as it is.
  RECT rect{};
  return GetWindowRect(byTitle, &rect) && IsStaleWindowRect(rect) ? nullptr : byTitle;
}

// The program is looked up in the system folder setting, never through the search path.
HWND CExecToolItemUI::StartProgram() {
  const std::wstring name = ProgramNameOf(m_model->url);
  const std::wstring folder = JoinPath(GetAppDirectory(), GetAppSettings()->ReadString(setting::kSystemFolder));
  HANDLE started = nullptr;
  if (name.empty() || !::StartProgram(JoinPath(folder, name), {}, nullptr, &started)) return nullptr;
  EndProcess(m_hProcess);
  m_hProcess = started;
  Sleep(100);
  for (int attempt = 0; attempt < kWindowWaits; ++attempt) {
    if (HWND window = FindProgramWindow(false)) return window;
    Sleep(kWindowWaitMs);
  }
  return nullptr;
}

void CExecToolItemUI::Execute(CInstrumentView* view) {
  if (!m_model) return;
  HWND window = FindProgramWindow(true);
  // One click restarts a program whose window reports no rectangle at most once.
  for (int start = 0; start < 2; ++start) {
    if (!window || !m_hProcess) {
      if (window) KillChildProcessesByName(ProgramNameOf(m_model->url));
      window = StartProgram();
      if (!window) break;
    }
    if (IsIconic(window)) {
      ShowWindow(window, SW_SHOWNORMAL);
    } else {
      // An all-zero place is a dead window; one that cannot be read (another
      // process's window the display does not tell) is no sign of death.
      RECT rect{};
      if (GetWindowRect(window, &rect)) {
        if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) {
          EndProcess(m_hProcess);
          window = nullptr;
          continue;
        }
        m_lastRect = rect;
      }
    }
    PlaceBesideItem(window, view);
    break;
  }
  CStatistics::GetInstance()->ReportEvent(kExecToolEvent);
}

void CExecToolItemUI::PlaceBesideItem(HWND window, CInstrumentView* view) const {
  CInstrumentItemUI* item = view ? view->GetOwner() : nullptr;
  if (!item || !item->GetManager()) return;
  RECT place = item->GetPos();
  POINT topLeft{place.left, place.top}, bottomRight{place.right, place.bottom};
  ClientToScreen(item->GetManager()->GetPaintWindow(), &topLeft);
  ClientToScreen(item->GetManager()->GetPaintWindow(), &bottomRight);
  const int width = m_lastRect.right - m_lastRect.left;
  const int x = item->IsLeft() ? bottomRight.x : topLeft.x - width;
  SetWindowPos(window, HWND_TOPMOST, x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}
