#include "app/shell/session_slots.h"

#include "account/client/zv_cloud_user.h"
#include "account/profile/user_relogin.h"
#include "cloud/current/current_chapter.h"
#include "core/stream/byte_stream.h"
#include "remote/jobs/ppt_kyr_play_control.h"

void CCourseSession::ReapplyCurrentChapter() { ::ReapplyCurrentChapter(); }

bool CCourseSession::IsLoggedIn() { return GetCloudUserService()->UserId() != 0; }

void CCourseSession::StartClassroomPlayControl() { CPPTKYRPlayControl::GetInstance(); }

void CCloudUserControlResult::ReadControlResult(CByteStream& result) {
  const int unread = result.size - result.position;
  CByteStream startData(unread > 0 ? unread : 0);
  if (unread > 0) startData.WriteBytes(unread, result.data + result.position);
  startData.position = 0;
  GetCloudUserService()->SetKyrStartData(startData);
}

void CAccountLogout::LogoutCurrentUser() { ::LogoutCurrentUser(); }

void InstallSessionSlots() {
  static CCourseSession session;
  static CCloudUserControlResult controlResult;
  CourseSessionSlot::Install(&session);
  static CAccountLogout logout;
  CloudUserControlResultSlot::Install(&controlResult);
  LogoutServicesSlot::Install(&logout);
}
