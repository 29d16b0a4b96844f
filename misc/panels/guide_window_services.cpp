#include "misc/panels/guide_window_services.h"

#include "cloud/question/zv_cloud_local_question_manager.h"
#include "misc/courseplayer/course_play_ui.h"
#include "remote/router/network_control.h"

void CGuideWindowServices::OnRulesMessage() { CNetworkControl::GetInstance()->OnRulesMessage(); }

void CGuideWindowServices::ShowLocalPrepareIndexPage() {
  CZVCloudLocalQuestionManager::GetInstance()->ShowLocalPrepareIndexPage();
}

void CGuideWindowServices::ShowCoursePage(const std::wstring& address, int kind) {
  CCoursePlayUI::GetInstance()->ShowUrl(kind, address, true);
}
