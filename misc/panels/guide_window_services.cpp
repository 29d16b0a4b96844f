#include "misc/panels/guide_window_services.h"

#include "cloud/question/zv_cloud_local_question_manager.h"
#include "misc/courseplayer/course_play_ui.h"
#include "misc/panels/chapter_info_ui.h"
#include "platform/win/messages.h"
#include "remote/router/network_control.h"

namespace {

CChapterInfoUI& ChapterInfo() { return *CChapterInfoUI::GetInstance(); }

}  // namespace

void CGuideWindowServices::OnRulesMessage() { CNetworkControl::GetInstance()->OnRulesMessage(); }

void CGuideWindowServices::ShowLocalPrepareIndexPage() {
  CZVCloudLocalQuestionManager::GetInstance()->ShowLocalPrepareIndexPage();
}

void CGuideWindowServices::ShowCoursePage(const std::wstring& address, int kind) {
  CCoursePlayUI::GetInstance()->ShowUrl(kind, address, true);
}

bool CGuideWindowServices::HasChapterInfo() { return ChapterInfo().GetHWND() != nullptr; }

void CGuideWindowServices::CreateChapterInfo(HWND owner) {
  if (ChapterInfo().GetHWND() == nullptr) ChapterInfo().Create(owner, L"ChapterInfoUI", WS_POPUP, WS_EX_TOOLWINDOW);
  ChapterInfo().Refresh();
}

void CGuideWindowServices::FollowChapterInfo(POINT point) { ChapterInfo().FollowOwner(point); }

void CGuideWindowServices::HideChapterInfo() {
  if (ChapterInfo().GetHWND() != nullptr) ChapterInfo().ShowWindow(false, false);
}
