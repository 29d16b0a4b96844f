// The three requests of a local card's upload to the personal cloud drive.
#include <filesystem>
#include <map>

#include "app/controls/toast.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/current/current_chapter.h"
#include "cloud/decode/list_answer.h"
#include "cloud/tree/category_tree.h"
#include "cloud/upload/resource_metadata.h"
#include "core/events/event_bus.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "net/upload/upload_task_manager.h"
#include "platform/dui/language.h"
#include "resource/card/skin/local_item_ui.h"

namespace {

constexpr int kStartingText = 122002;
constexpr int kFailedText = 122003;
constexpr int kNoFileText = 122004;
constexpr int kUploadedText = 122005;
constexpr int kToastMs = 2000;
constexpr int32_t kNoStoredFileStatus = 5;
constexpr size_t kHostLimit = 127;
constexpr size_t kPathLimit = 1023;
constexpr const wchar_t* kPlainScheme = L"http://";

struct SUploadChain {
  uint64_t card = 0;
  std::wstring name;
  std::wstring path;
  int32_t viewCode = 0;
  uint32_t userId = 0;
  bool presentation = false;
  std::wstring uuid;
  std::wstring distPath;
};

std::map<uintptr_t, SUploadChain>& Chains() {
  static std::map<uintptr_t, SUploadChain> chains;
  return chains;
}

uintptr_t NextChain() {
  static uintptr_t last = 0;
  return ++last;
}

void* ListenerOf(uintptr_t chain) { return reinterpret_cast<void*>(chain); }

void ToastAfterName(const std::wstring& name, int textId) {
  ShowToast((name + DuiLib::CLanguage::GetText(textId).GetData()).c_str(), false, kToastMs);
}

// The chain a reply belongs to while its card lives; a gone card's chain ends here.
SUploadChain* LiveChainOf(const CDownloadResult& result) {
  const auto found = Chains().find(reinterpret_cast<uintptr_t>(result.listener));
  if (found == Chains().end()) return nullptr;
  if (FindLiveLocalCard(found->second.card) == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"upload of %s stops: its card is gone",
             found->second.path.c_str());
    Chains().erase(found);
    return nullptr;
  }
  return &found->second;
}

void Fail(uintptr_t chain) {
  ToastAfterName(Chains()[chain].name, kFailedText);
  Chains().erase(chain);
}

bool ParsedBody(const CDownloadResult& result, Json::Value& answer) {
  return result.code == 0 && result.data != nullptr && result.length > 0 &&
         ParseBoundedJson(result.data, static_cast<int>(result.length), answer) && answer.isObject();
}

std::wstring Member(const Json::Value& answer, const char* name) {
  const Json::Value& value = answer[name];
  return value.isString() ? Utf8ToWide(value.asString()) : std::wstring();
}

// "http://host/path" into its host (port kept) and path; none for any other form.
bool SplitAccessUrl(const std::wstring& url, std::wstring& host, std::wstring& path) {
  const std::wstring scheme = kPlainScheme;
  if (url.rfind(scheme, 0) != 0) return false;
  const size_t slash = url.find(L'/', scheme.size());
  if (slash == std::wstring::npos) return false;
  host = url.substr(scheme.size(), slash - scheme.size());
  path = url.substr(slash);
  return !host.empty() && host.size() <= kHostLimit && path.size() > 1 && path.size() <= kPathLimit;
}

bool OnMetadataSubmitted(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  const uintptr_t chain = reinterpret_cast<uintptr_t>(result.listener);
  SUploadChain* upload = LiveChainOf(result);
  if (upload == nullptr) return true;
  Json::Value answer;
  const bool accepted = ParsedBody(result, answer) && !answer.isMember("code");
  ToastAfterName(upload->name, accepted ? kUploadedText : kFailedText);
  // A refusal in the body fails the upload even when the transfer itself went well.
  const int32_t status = accepted ? 0 : (result.code != 0 ? result.code : 1);
  const int32_t viewCode = upload->viewCode;
  Chains().erase(chain);
  BroadcastEvent(kUploadedEvent, status, viewCode);
  return true;
}

bool OnFileUploaded(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  const uintptr_t chain = reinterpret_cast<uintptr_t>(result.listener);
  SUploadChain* upload = LiveChainOf(result);
  if (upload == nullptr) return true;
  int32_t status = result.code;
  std::wstring storedPath;
  if (status == 0 && result.data != nullptr && result.length > 0) {
    Json::Value answer;
    if (!ParsedBody(result, answer) || !answer.isMember("dentry_id")) {
      status = kNoStoredFileStatus;
    } else {
      storedPath = Member(answer, "path");
    }
  }
  if (status != 0) {
    Fail(chain);
    return true;
  }
  CResourceMetadata metadata;
  metadata.SetIdentifier(upload->uuid);
  metadata.SetBasicInfo(UploadTitle(upload->name), L"zh-cn", L"");
  metadata.SetPreview(L"", L"");
  metadata.SetTechInfo(upload->path, upload->distPath, storedPath);
  metadata.SetLifeCycle();
  metadata.SetCoverages(L"User", std::to_wstring(upload->userId), L"", L"OWNER");
  metadata.SetRelations(GetCurrentChapterGuid(), L"chapters", L"ASSOCIATE");
  if (upload->presentation) {
    for (const wchar_t* name : {L"editor", L"player"}) {
      metadata.SetRequirements(L"SOFTWARE", name, L"2007", L"2013", L"microsoft office 2007+");
    }
  }
  metadata.SetCustomProperties();
  metadata.SetCategories(CCategoryTree::Existing());
  if (metadata.Submit(ListenerOf(chain), CHttpDelegateStatic(&OnMetadataSubmitted)) == 0) Fail(chain);
  return true;
}

void StartFileUpload(uintptr_t chain, const std::wstring& accessUrl, const std::wstring& session) {
  std::wstring host;
  std::wstring path;
  const SUploadChain& upload = Chains()[chain];
  CHttpDelegateStatic noProgress(nullptr);
  const uint32_t task =
      SplitAccessUrl(accessUrl, host, path)
          ? CUploadTaskManager::GetInstance()->AddTask(host, path + L"?session=" + session, upload.path,
                                                      upload.distPath, CHttpDelegateStatic(&OnFileUploaded),
                                                      noProgress, true, false, ListenerOf(chain))
          : 0;
  if (task == 0) Fail(chain);
}

bool OnUploadUrl(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  const uintptr_t chain = reinterpret_cast<uintptr_t>(result.listener);
  SUploadChain* upload = LiveChainOf(result);
  if (upload == nullptr) return true;
  Json::Value answer;
  if (!ParsedBody(result, answer)) {
    Fail(chain);
    return true;
  }
  const std::wstring accessUrl = Member(answer, "access_url");
  const std::wstring session = Member(answer, "session_id");
  upload->uuid = Member(answer, "uuid");
  upload->distPath = Member(answer, "dist_path");
  if (accessUrl.empty() || session.empty() || upload->uuid.empty() || upload->distPath.empty()) {
    Fail(chain);
    return true;
  }
  StartFileUpload(chain, accessUrl, session);
  return true;
}

}  // namespace

void CLocalItemUI::Upload(int32_t viewCode) {
  ICloudUser* user = CCloudRequestList::GetInstance()->User();
  const uint32_t userId = user != nullptr ? user->UserId() : 0;
  if (userId == 0) return;
  std::error_code error;
  if (!std::filesystem::is_regular_file(ToFsPath(GetPath()), error)) {
    ShowToast(DuiLib::CLanguage::GetText(kNoFileText), false, kToastMs);
    return;
  }
  ToastAfterName(GetCardName(), kStartingText);
  if (CHttpTaskManager::GetInstance() == nullptr) return;
  const uintptr_t chain = NextChain();
  Chains()[chain] = {Serial(), GetCardName(), GetPath(), viewCode, userId, NeedsPresentationSoftware(), {}, {}};
  const std::wstring address = L"/v0.6/coursewares/none/uploadurl?uid=" + std::to_wstring(userId) + L"&renew=false";
  if (ZVCloudDownloadEx(ListenerOf(chain), address, L"", L"GET", "", CHttpDelegateStatic(&OnUploadUrl)) == 0) {
    Fail(chain);
  }
}
