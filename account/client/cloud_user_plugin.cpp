// What the classroom plug-in reads of the session: its start data, kept until
// the class information is complete, and the students' head photos.
#include <json/json.h>

#include <filesystem>

#include "account/client/zv_cloud_user.h"
#include "account/services/kyr_player.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"

namespace {

std::string StyledText(const Json::Value& value) {
  Json::StreamWriterBuilder styled;
  styled["indentation"] = "   ";
  return Json::writeString(styled, value) + "\n";
}

Json::Value HeadPhotoItems(const std::vector<Json::Value>& entries) {
  Json::Value list(Json::objectValue);
  list["items"] = Json::Value(Json::arrayValue);
  for (const Json::Value& entry : entries) {
    list["items"].append(entry);
  }
  return list;
}

}  // namespace

std::wstring CZVCloudUser::GetStudentHeadPhotoList() const {
  return headPhotoList.empty() ? std::wstring() : Utf8ToWide(StyledText(HeadPhotoItems(headPhotoList)));
}

std::wstring CZVCloudUser::GetStudentHeadPhoto(const std::wstring& studentId, bool isFemale) const {
  const std::string wanted = WideToUtf8(studentId);
  for (const Json::Value& entry : headPhotoList) {
    if (entry["user_id"].isString() && entry["user_id"].asString() == wanted) {
      return entry["head_photo"].isString() ? Utf8ToWide(entry["head_photo"].asString()) : std::wstring();
    }
  }
  return JoinPath(GetSkinDirectory(), isFemale ? L"ScreenTool\\ClassroomEvaluation\\female.png"
                                               : L"ScreenTool\\ClassroomEvaluation\\male.png");
}

void CZVCloudUser::OnHeadIconDownloaded(const CDownloadResult* reply) {
  std::error_code error;
  if (reply == nullptr || reply->path.empty() || !std::filesystem::is_regular_file(ToFsPath(reply->path), error)) {
    return;
  }
  const std::wstring stem = FromFsPath(ToFsPath(reply->path).stem());
  Json::Value entry(Json::objectValue);
  entry["user_id"] = WideToUtf8(stem.substr(stem.rfind(L'_') + 1));
  entry["head_photo"] = WideToUtf8(reply->path);
  headPhotoList.push_back(entry);
  KyrPlayer().CallMethod("update_head_photo", StyledText(HeadPhotoItems({entry})));
}

int CZVCloudUser::SetKyrStartData(const CByteStream& data) {
  kyrStartData.position = 0;
  kyrStartData.Assign(data);
  if (IsClassInfoReady()) {
    KyrPlayer().OnStart(data);
  }
  return 1;
}

int CZVCloudUser::StartKyrPlayer() {
  KyrPlayer().OnStart(kyrStartData);
  return 1;
}
