/*
 * Runs as a chain of callbacks: Start asks for a session, the session answer starts the upload of
 * the frame's document, and the upload's answer supplies the dentry_id passed to the Lua scripts.
 * Success and failure both finish in End, which takes the loading window away and resumes the
 * show. The callbacks hold a bare pointer to this object, so it has to outlive the requests.
 */
#include "app/frame/routing/course_sync_upload.h"

#include "app/frame/main_frame.h"
#include "app/frame/routing/frame_toast.h"
#include "app/frame/routing/json_text.h"
#include "app/frame/routing/presentation_control.h"
#include "app/frame/routing/presentation_path.h"
#include "app/services/frame_services.h"
#include "app/services/routing_services.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"

namespace {

constexpr const char* kSessionAddress = "/ppt_message/ppt";
constexpr DWORD kToastMs = 2000;

// Ids may come as JSON strings or whole numbers: 42 and "42" both give the text 42, while null,
// 1.5 or an object gives an empty text.
std::string TextOf(const Json::Value& value) {
  if (value.isString()) return value.asString();
  if (value.isIntegral()) return std::to_string(value.asLargestInt());
  return {};
}

}  // namespace

void CCourseSyncUpload::Start() {
  IProgressLoading& loading = ProgressLoadingSlot::Get();
  loading.ShowInFront();
  loading.SetStatusText(L"正在上传课件，请等待...");
  loading.SetProgress(0);
  CourseUploadsSlot::Get().RequestUploadSession(kSessionAddress,
                                                [this](const std::string& body) { OnUploadSessionAnswer(body); });
}

bool CCourseSyncUpload::OnUploadSessionAnswer(const std::string& body) {
  const auto answer = ParseJsonText(body);
  // The object test comes first because looking up a member of another JSON type is an error. The
  // path need only be present, since TextOf accepts several types.
  const bool granted = answer && answer->isObject() && (*answer)["session"].isString() && answer->isMember("path");
  if (!granted) {
    End(true);
    return false;
  }
  // The session goes into the address as one encoded query value.
  const std::wstring address =
      L"/v0.1/upload?session=" + UrlEncodeComponent(WideToUtf8(AnsiToWide((*answer)["session"].asString())));
  CourseUploadsSlot::Get().Upload(
      GetAppSettings()->ReadString(setting::kCDNCSHost), address, m_frame.m_strDocPath,
      Utf8ToWide(TextOf((*answer)["path"])),
      [](double fraction) { ProgressLoadingSlot::Get().SetProgress(static_cast<int>(fraction * 100)); },
      [this](bool ok, const std::string& uploaded) { OnSyncUploadDone(ok, uploaded); });
  return true;
}

bool CCourseSyncUpload::OnSyncUploadDone(bool ok, const std::string& body) {
  // The body of a failed transfer is not parsed, so it ends in the same empty id as a malformed
  // answer.
  const auto answer = ok ? ParseJsonText(body) : std::nullopt;
  const std::string dentryId = answer && answer->isObject() ? TextOf((*answer)["dentry_id"]) : std::string();
  if (dentryId.empty()) {
    End(true);
    return false;
  }
  const std::wstring title = FileNameOf(m_frame.m_strDocPath);
  Json::Value course(Json::objectValue);
  course["dentry_id"] = dentryId;
  course["title"] = WideToUtf8(title);
  ILuaManager& lua = LuaManagerSlot::Get();
  // The course id and script file are set before the event is raised, so its script handlers run
  // with the new course already current.
  lua.SetCurrentCourseId(Utf8ToWide(dentryId));
  lua.SetScriptFile(title);
  lua.CallLuaEvent("lua_StartSyncCourse", WriteCompactJson(course));
  BroadcastEvent(event_id::kCourseSyncFinished, 0, 0);
  End(false);
  return false;
}

void CCourseSyncUpload::End(bool failed) {
  if (failed) ShowFrameToast(L"同步课件失败", kToastMs);
  ProgressLoadingSlot::Get().Hide();
  IPresentationControl& control = PresentationControlSlot::Get();
  if (control.IsHostReady()) control.Play();
}
