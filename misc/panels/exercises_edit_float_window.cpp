#include "misc/panels/exercises_edit_float_window.h"

#include "app/controls/toast.h"
#include "app/services/subject_tool_preview.h"
#include "classroom/catalogue/subject_tool_config.h"
#include "cloud/question/local_question_server.h"
#include "cloud/question/question_metadata.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "core/helpers/process_singleton.h"
#include "core/text/program_paths.h"
#include "misc/courseplayer/course_play_ui.h"
#include "misc/help/click_trace.h"
#include "platform/dui/language.h"
#include "platform/win/window.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

bool SlideShowRunning() {
  const HWND show = g_hSlideShowWnd.load();
  return show != nullptr && ::IsWindow(show);
}

}  // namespace

CExercisesEditFloatWindow* CExercisesEditFloatWindow::GetInstance() { return ProcessSingleton<CExercisesEditFloatWindow>(); }

HWND CExercisesEditFloatWindow::Create(HWND owner, const wchar_t* name, DWORD style, DWORD exStyle) {
  return DuiLib::WindowImplBase::Create(owner, name, style, exStyle, 0, 0, 0, 0);
}

void CExercisesEditFloatWindow::LoadMetadata(const std::wstring& path, const std::wstring& toolName) {
  m_subjectTool = !toolName.empty();
  const size_t last = path.find_last_of(L"\\/");
  if (last == std::wstring::npos) return;
  m_identifier.clear();
  m_type.clear();
  m_folder = path.substr(0, last);
  m_toolName = toolName;
  std::wstring typeCode;
  ParseQuestionMetadata(JoinPath(m_folder, L"metadata.json"), CCoursePlayUI::GetInstance()->QuestionLabels(), m_type,
                        typeCode, m_identifier);
}

void CExercisesEditFloatWindow::Edit() {
  if (SlideShowRunning()) {
    ShowToast(DuiLib::CLanguage::GetText(kShowRunningText), true, kToastMs);
    return;
  }
  if (m_subjectTool) {
    EditSubjectTool();
    return;
  }
  CZVCloudLocalQuestionManager::GetInstance()->ShowLocalPrepareEditPage(m_identifier, m_type, m_folder);
}

void CExercisesEditFloatWindow::EditSubjectTool() {
  CCoursePlayUI* player = CCoursePlayUI::GetInstance();
  player->SetEditedQuestionPath(m_folder);
  player->SetEditing(true);
  std::wstring title;
  if (const SubjectToolHandle tool = SubjectToolConfig::GetInstance()->GetToolModel(m_toolName)) title = tool->text;
  SubjectToolPreviewSlot::Get().EditTool(player->PrepareEditUrl(m_folder), title);
}

void CExercisesEditFloatWindow::Notify(DuiLib::TNotifyUI& msg) {
  if (IsTracedClickOn(msg, L"ExerEdit")) Edit();
}
