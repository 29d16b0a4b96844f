// What the classroom plug-in reads of the session: its start data, kept until
// the class information is complete, the students' head photos, and the
// teacher's own picture.
#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>

#include "account/client/zv_cloud_user.h"
#include "account/client/reply_tickets.h"
#include "app/services/kyr_player.h"
#include "account/services/zv_cloud_file.h"
#include "app/settings/app_settings.h"
#include "app/settings/module_visibility.h"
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

bool IsIconDigest(const std::string& text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// The picture type of an icon's address, lower case; empty for anything else.
std::string ImageExtension(const std::string& address) {
  const std::string bare = address.substr(0, address.find_first_of("?#"));
  const std::string name = bare.substr(bare.rfind('/') + 1);
  const size_t dot = name.rfind('.');
  std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* known : {"png", "jpg", "jpeg", "gif", "bmp"}) {
    if (extension == known) {
      return extension;
    }
  }
  return {};
}

}  // namespace

void CZVCloudUser::CollectHeadIcons(const Json::Value& students) {
  if (!GetAppSettings()->IsModuleVisible(kClassroomPlayModule)) {
    return;
  }
  headPhotoList.clear();
  const Json::Value& items = students["items"];
  if (!items.isArray()) {
    return;
  }
  const std::wstring folder = JoinPath(ZVCloudFile().GetCloudCacheRoot(), L"ZVCloud\\HeadIcon");
  for (const Json::Value& item : items) {
    // The server's values name a file: only a digest and a picture type, both checked, go into it.
    const std::string digest = item["head_icon_md5"].isString() ? item["head_icon_md5"].asString() : "";
    const std::string address = item["head_icon"].isString() ? item["head_icon"].asString() : "";
    const std::string extension = ImageExtension(address);
    if (!IsIconDigest(digest) || extension.empty()) {
      continue;
    }
    const Json::Value& id = item["user_id"];
    const std::string studentId =
        id.isIntegral() && !id.isBool() && id.asLargestInt() >= 0 ? std::to_string(id.asLargestUInt()) : "0";
    const std::wstring file = JoinPath(folder, Utf8ToWide(digest + "_" + studentId + "." + extension));
    std::error_code error;
    if (std::filesystem::is_regular_file(ToFsPath(file), error)) {
      Json::Value entry(Json::objectValue);
      entry["user_id"] = studentId;
      entry["head_photo"] = WideToUtf8(file);
      headPhotoList.push_back(entry);
      continue;
    }
    void* ticket = IssueReplyTicket(this, [this](const CDownloadResult* reply) {
      OnHeadIconDownloaded(reply);
      return true;
    });
    ZVCloudFile().DownloadResource(TicketedCompletion(), ticket, Utf8ToWide(address), kResourceHeadIcon, file);
  }
}

int CZVCloudUser::DownloadAvatar(const CHttpDelegateBase& completion, void* listener) {
  const uint32_t id = userId;
  const std::wstring path = L"/v0.1/static/cscommon/avatar/" + std::to_wstring(id) + L"/" + std::to_wstring(id) +
                            L".jpg?" + std::to_wstring(static_cast<uint32_t>(std::time(nullptr)));
  ZVCloudFile().DownloadResource(completion, listener, path, kResourcePicture, L"");
  return 1;
}

void CZVCloudUser::RefreshHeadPhoto() {
  headPhotoPath.clear();
  void* ticket = IssueReplyTicket(this, [this](const CDownloadResult* reply) {
    headPhotoPath = reply->path;
    return true;
  });
  DownloadAvatar(TicketedCompletion(), ticket);
}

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
  KyrPlayerSlot::Get().CallMethod("update_head_photo", StyledText(HeadPhotoItems({entry})));
}

int CZVCloudUser::SetKyrStartData(const CByteStream& data) {
  kyrStartData.position = 0;
  kyrStartData.Assign(data);
  if (IsClassInfoReady()) {
    KyrPlayerSlot::Get().OnStart(data);
  }
  return 1;
}

int CZVCloudUser::StartKyrPlayer() {
  KyrPlayerSlot::Get().OnStart(kyrStartData);
  return 1;
}
