#include "cloud/content/zv_cloud_content_service.h"

#include <json/json.h>

#include "cloud/cloud_request.h"
#include "cloud/service_answer.h"
#include "cloud/upload/resource_kind.h"
#include "core/files/json_file.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "net/download_result.h"
#include "platform/dui/language.h"

namespace {

constexpr int kNotJsonText = 140000;
constexpr wchar_t kJsonType[] = L"Content-Type: application/json";
constexpr char kDeleted[] = "LC/DELETE_RESOURCE_SUCCESS";

const wchar_t* DeleteSegment(int32_t kind) {
  const SResourceKind* row = FindResourceKind(kind);
  return row != nullptr ? row->collection : L"";
}

const wchar_t* RenameSegment(int32_t kind) { return kind == 1 ? L"assets" : L"coursewares"; }

// The answer as a JSON object; false for anything else (an empty answer after a failed transfer included).
bool ReadAnswer(const CDownloadResult& result, Json::Value& answer) {
  if (result.data == nullptr || result.length <= 0) {
    return false;
  }
  return ParseJsonText(std::string(result.data, static_cast<size_t>(result.length)), answer) && answer.isObject();
}

std::wstring TextMember(const Json::Value& answer, const char* name) {
  const Json::Value& member = answer[name];
  return member.isString() ? Utf8ToWide(member.asString()) : std::wstring();
}

}  // namespace

std::wstring CZVCloudContentService::BuildPath(const std::wstring& segment, const std::wstring& resourceId) {
  return L"/v0.6/" + segment + L"/" + UrlEncodeComponent(WideToUtf8(resourceId));
}

uint32_t CZVCloudContentService::Send(const std::wstring& path, const std::wstring& method, const std::string& body,
                                      const CHttpDelegateBase& completion) {
  return ZVCloudDownloadEx(nullptr, path, kJsonType, method, body, completion);
}

bool CZVCloudContentService::Done(void* argument, bool succeeded) {
  auto* result = static_cast<CDownloadResult*>(argument);
  m_succeeded = succeeded ? 1 : 0;
  if (!succeeded) {
    result->code = 1;
  }
  result->listener = this;
  // The manager deletes this service while the copy runs.
  CHttpDelegateList done;
  done.Append(m_doneDelegates);
  return done.Fire(result);
}

bool CZVCloudContentService::Refused(void* argument) {
  m_message = RefusalMessage(*static_cast<const CDownloadResult*>(argument));
  return Done(argument, false);
}

bool CZVCloudContentService::NotJson(void* argument) {
  m_message = DuiLib::CLanguage::GetText(kNotJsonText).Str();
  return Done(argument, false);
}

CZVCloudContentDeleteService::CZVCloudContentDeleteService(uintptr_t cookie, int32_t userId, std::wstring storagePath,
                                                           std::wstring resourceId, int32_t kind)
    : m_cookie(cookie),
      m_userId(userId),
      m_storagePath(std::move(storagePath)),
      m_resourceId(std::move(resourceId)),
      m_kind(kind) {}

bool CZVCloudContentDeleteService::Execute() {
  return Send(BuildPath(DeleteSegment(m_kind), m_resourceId), L"DELETE", "",
              MakeHttpDelegate(this, &CZVCloudContentDeleteService::OnResponse)) != 0;
}

bool CZVCloudContentDeleteService::OnResponse(void* argument) {
  if (IsRefusedAnswer(*static_cast<const CDownloadResult*>(argument))) {
    return Refused(argument);
  }
  Json::Value answer;
  if (!ReadAnswer(*static_cast<CDownloadResult*>(argument), answer)) {
    return NotJson(argument);
  }
  const Json::Value& processCode = answer["process_code"];
  return Done(argument, processCode.isString() && processCode.asString() == kDeleted);
}

CZVCloudContentRenameService::CZVCloudContentRenameService(uintptr_t cookie, std::wstring resourceId,
                                                           std::wstring newTitle, std::wstring resourceDocument,
                                                           int32_t kind)
    : m_cookie(cookie),
      m_resourceId(std::move(resourceId)),
      m_newTitle(std::move(newTitle)),
      m_resourceDocument(std::move(resourceDocument)),
      m_kind(kind) {}

bool CZVCloudContentRenameService::Execute() {
  // UTF-8 from end to end, so no character of any member is lost on the way.
  Json::Value document;
  if (!ParseJsonText(WideToUtf8(m_resourceDocument), document) || !document.isObject()) {
    return false;
  }
  document["title"] = WideToUtf8(m_newTitle);
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  writer["emitUTF8"] = true;
  return Send(BuildPath(RenameSegment(m_kind), m_resourceId), L"PUT", Json::writeString(writer, document),
              MakeHttpDelegate(this, &CZVCloudContentRenameService::OnResponse)) != 0;
}

bool CZVCloudContentRenameService::OnResponse(void* argument) {
  const auto& result = *static_cast<const CDownloadResult*>(argument);
  Json::Value answer;
  const bool read = ReadAnswer(result, answer);
  if (IsRefusedAnswer(result)) {
    if (read) m_code = TextMember(answer, "code");
    return Refused(argument);
  }
  if (!read) {
    return NotJson(argument);
  }
  if (answer["code"].isNull()) {
    return Done(argument, true);
  }
  m_code = TextMember(answer, "code");
  m_message = TextMember(answer, "message");
  return Done(argument, false);
}
