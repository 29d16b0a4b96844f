#include "classroom/tools/interact_course_tool_item_ui.h"

#include "account/client/zv_cloud_user.h"
#include "app/controls/toast.h"
#include "app/services/kyr_player.h"
#include "classroom/tools/interact_tool_actions.h"
#include "cloud/statistics/statistics.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/text/program_paths.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "remote/interact/kyr_player_host.h"

namespace {

constexpr int kPlugInNotReadyText = 123000;

void Report(int event) {
  if (event != 0) CStatistics::GetInstance()->ReportEvent(event);
}

bool HasCurrentClass() {
  CZVCloudUser* user = GetCloudUserService();
  if (!user || user->UserId() == 0) return false;
  const std::wstring classId = user->GetClassId();
  return !classId.empty() && classId != L"0";
}

}  // namespace

void CInteractCourseToolItemUI::Init() {
  CToolItemUI::Init();
  UseSmallImage();
  if (!m_model) return;
  SetName(std::to_wstring(m_model->kyr_id).c_str());
  SetToolName(m_model->text.c_str());
  const std::wstring folder =
      m_model->is_kyr ? GetAppDirectoryWithSlash() : std::wstring(DuiLib::CPaintManagerUI::GetResourcePath().GetData());
  SetToolImage(folder + m_model->icon);
  ShowTestMark(m_model->is_test);
}

void CInteractCourseToolItemUI::Execute(CInstrumentView* view) {
  if (!m_model) return;
  if (m_model->is_kyr) {
    bool browserReady = true;
    if (KyrPlayerSlot::Get().GetUnzipStatus(browserReady, false) != kUnzipReady) {
      ShowToast(DuiLib::CLanguage::GetText(kPlugInNotReadyText).GetData(), true, 2000);
      return;
    }
    KyrPlayerHost::Get()->Start(m_model->kyr_id);
    Report(PlugInToolStatisticsEvent(m_model->kyr_id));
    return;
  }
  Report(RunOwnClassroomTool(m_model->kyr_id, m_pManager ? m_pManager->GetPaintWindow() : nullptr, view));
}

CHomeworkCommentItemUI::CHomeworkCommentItemUI() {
  CEventBus* bus = CEventBus::GetInstance();
  bus->Subscribe(event_id::kLoginStateChanged, MakeEventDelegate(this, &CHomeworkCommentItemUI::OnLoginStateChanged));
  bus->Subscribe(event_id::kLoggedOut, MakeEventDelegate(this, &CHomeworkCommentItemUI::OnLoggedOut));
}

CHomeworkCommentItemUI::~CHomeworkCommentItemUI() {
  CEventBus* bus = CEventBus::GetInstance();
  bus->Unsubscribe(event_id::kLoginStateChanged,
                   MakeEventDelegate(this, &CHomeworkCommentItemUI::OnLoginStateChanged));
  bus->Unsubscribe(event_id::kLoggedOut, MakeEventDelegate(this, &CHomeworkCommentItemUI::OnLoggedOut));
}

void CHomeworkCommentItemUI::ShowForCurrentClass() { SetVisible(HasCurrentClass()); }

bool CHomeworkCommentItemUI::OnLoginStateChanged(SEventRecord*) {
  ShowForCurrentClass();
  return true;
}

bool CHomeworkCommentItemUI::OnLoggedOut(SEventRecord*) {
  SetVisible(false);
  return true;
}

void CHomeworkCommentItemUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  CInteractCourseToolItemUI::DoPaint(hDC, rcPaint);
  if (m_bPainted) return;
  m_bPainted = true;
  ShowForCurrentClass();
}

CStudentToolboxItemUI::CStudentToolboxItemUI() {
  CEventBus::GetInstance()->Subscribe(event_id::kToolboxEntryCount,
                                      MakeEventDelegate(this, &CStudentToolboxItemUI::OnEntryCount));
}

CStudentToolboxItemUI::~CStudentToolboxItemUI() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kToolboxEntryCount,
                                        MakeEventDelegate(this, &CStudentToolboxItemUI::OnEntryCount));
}

void CStudentToolboxItemUI::Init() {
  CInteractCourseToolItemUI::Init();
  DuiLib::CDialogBuilder builder;
  m_pBadge = builder.Create(L"ScreenTool\\StudentToolboxStyle.xml", nullptr, nullptr, m_pManager);
  if (!m_pBadge) return;
  Add(m_pBadge);
  m_pBadge->SetVisible(false);
  if (auto* badge = dynamic_cast<DuiLib::CContainerUI*>(m_pBadge)) m_pNumber = badge->FindSubControl(L"lb_num");
  if (m_model) SetToolNameWithPadding(m_model->text.c_str());
}

void CStudentToolboxItemUI::SetToolNameWithPadding(const wchar_t* name) {
  SetToolName(name);
  DuiLib::CControlUI* padding = FindSubControl(L"bottom_padding");
  if (padding && ToolName()) padding->SetFixedHeight(ToolName()->GetFixedHeight());
}

bool CStudentToolboxItemUI::OnEntryCount(SEventRecord* record) {
  if (!m_pBadge || !record) return true;
  const int count = static_cast<int>(record->first);
  m_pBadge->SetVisible(count != 0);
  if (m_pNumber && count != 0) m_pNumber->SetText(std::to_wstring(count).c_str());
  return true;
}
