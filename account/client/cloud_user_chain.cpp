// The chain after a login: profile, school and classes, then the students,
// groups, devices and library rights of the current class.
#include <json/json.h>

#include "account/client/reply_reading.h"
#include "account/client/zv_cloud_user.h"
#include "cloud/platform_host_settings.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "net/secure_transport.h"

namespace {

constexpr int kUserCentrePort = 443;
constexpr int kAdminPort = 80;

std::wstring Decimal(uint64_t value) { return std::to_wstring(value); }

// The first node path whose fifth '|'-separated field is not empty.
bool HasFifthField(const std::wstring& path) {
  size_t start = 0;
  for (int field = 0; field < 4; ++field) {
    start = path.find(L'|', start);
    if (start == std::wstring::npos) {
      return false;
    }
    ++start;
  }
  const size_t end = path.find(L'|', start);
  return (end == std::wstring::npos ? path.size() : end) > start;
}

}  // namespace

std::wstring CZVCloudUser::SignedJsonHeaders(const std::wstring& host, const std::wstring& path,
                                             const std::wstring& method) const {
  return L"Content-Type: application/json\r\n" +
         Utf8ToWide(MakeAuthorizationHeader(WideToUtf8(host), WideToUtf8(path), WideToUtf8(method)));
}

void CZVCloudUser::SendUserInfoRequest(const SLoginRoute& route) {
  const std::wstring& host = PlatformHosts().ucHost;
  const std::wstring path = L"/v0.93/users/" + Decimal(userId);
  SendStep(host, path, SignedJsonHeaders(host, path, L"GET"), kUserCentrePort, route,
           &CZVCloudUser::OnUserInfoResponse);
}

void CZVCloudUser::SendSchoolInfoRequest(const SLoginRoute& route) {
  SendStep(PlatformHosts().adminHost, L"/v06/users/" + Decimal(userId), L"", kAdminPort, route,
           &CZVCloudUser::OnSchoolInfoResponse);
}

void CZVCloudUser::SendClassRequests(const SLoginRoute& route) {
  const std::wstring& host = PlatformHosts().adminHost;
  const std::wstring students = L"/v06/classes/" + Decimal(orgId) + L"/" + classId + L"/students";
  const std::wstring groups = L"/v06/groups/" + classId;
  SendStep(host, students, SignedJsonHeaders(host, students, L"GET"), kSecurePort, route,
           &CZVCloudUser::OnStudentInfoResponse);
  SendStep(host, groups, SignedJsonHeaders(host, groups, L"GET"), kSecurePort, route,
           &CZVCloudUser::OnGroupInfoResponse);
  SendStep(host, L"/v06/devices/classes/" + classId, L"", kAdminPort, route, &CZVCloudUser::OnDeviceInfoResponse);
  SendStep(host, L"/v06/libraries/" + Decimal(userId) + L"/authorizations", L"", kAdminPort, route,
           &CZVCloudUser::OnSchoolLibraryAuthResponse);
}

bool CZVCloudUser::OnUserInfoResponse(const SLoginRoute& route, const CDownloadResult* reply) {
  replyStage = 2;
  LogReply(L"UserInfo", route.kind, replyStage, reply);
  CHttpDelegateList& list = listeners[route.list];
  Json::Value root;
  if (!ParseReplyObject(reply, root) || UserIdMember(root, "user_id") != userId) {
    userInfoArrived = 0;
    FailUnreadable(list, reply);
    return false;
  }
  nickName = TextMember(root, "nick_name");
  const Json::Value& org = root["org_exinfo"];
  if (org.isObject()) {
    const std::pair<const char*, std::wstring*> texts[] = {{"real_name", &realName}, {"gender", &gender},
                                                           {"subjects", &subjects},   {"birthday", &birthday},
                                                           {"node_name", &nodeName}};
    for (const auto& [name, field] : texts) {
      if (org[name].isString()) *field = TextMember(org, name);
    }
    if (root["mobile"].isString()) mobile = TextMember(root, "mobile");
    if (root["email"].isString()) email = TextMember(root, "email");
    if (const auto id = Int64Member(org, "org_id"); id && *id >= 0) orgId = static_cast<uint64_t>(*id);
    if (org["node_items"].isArray()) {
      nodeFullName.clear();
      nodeDisplayName.clear();
      for (const Json::Value& item : org["node_items"]) {
        const std::wstring path = item.isObject() ? TextMember(item, "node_full_name") : std::wstring();
        if (HasFifthField(path)) {
          nodeFullName = path;
          nodeDisplayName = GetNodeDisplayName(path);
          break;
        }
      }
    }
  }
  const Json::Value none(Json::objectValue);
  const Json::Value& extra = org.isObject() ? org : none;
  for (const std::wstring& fallback :
       {TextMember(root, "user_name"), TextMember(extra, "reg_mobile"), TextMember(extra, "reg_email")}) {
    if (nickName.empty()) nickName = fallback;
  }
  SendSchoolInfoRequest(route);
  userInfoArrived = 1;
  list.Fire(const_cast<CDownloadResult*>(reply));
  return true;
}

bool CZVCloudUser::OnSchoolInfoResponse(const SLoginRoute& route, const CDownloadResult* reply) {
  replyStage = 7;
  LogReply(L"SchoolInfo", route.kind, replyStage, reply);
  CHttpDelegateList& list = listeners[route.list];
  Json::Value root;
  if (!ParseReplyObject(reply, root) || !(root["items"].isNull() || root["items"].isArray())) {
    schoolInfoArrived = 0;
    FailUnreadable(list, reply);
    if (loginSource == 5) {
      DropAccount();
    }
    return false;
  }
  gradeList.clear();
  std::wstring currentClass = L"0";
  std::wstring currentName;
  for (Json::ArrayIndex i = 0; i < root["items"].size(); ++i) {
    const Json::Value& item = root["items"][i];
    const auto classNumber = item.isObject() ? Int64Member(item, "class_id") : std::nullopt;
    if (!classNumber || !item["class_name"].isString() || !item["grade_name"].isString()) {
      continue;
    }
    const int64_t gradeNumber = Int64Member(item, "grade_id").value_or(0);
    Json::Value entry;
    entry["gradeinfo"]["orgid"] = std::to_string(orgId);
    entry["gradeinfo"]["gradeid"] = std::to_string(gradeNumber);
    entry["gradeinfo"]["classid"] = std::to_string(*classNumber);
    entry["gradeinfo"]["gradename"] = item["grade_name"];
    entry["gradeinfo"]["classname"] = item["class_name"];
    gradeList.push_back(entry);
    if (i == 0) {
      currentClass = std::to_wstring(*classNumber);
      currentName = TextMember(item, "class_name");
      gradeId = std::to_wstring(gradeNumber);
      gradeName = TextMember(item, "grade_name");
    }
    if (const auto school = Int64Member(item, "school_id"); school && item["school_name"].isString()) {
      schools[*school] = TextMember(item, "school_name");
    }
  }
  classId = currentClass;
  className = currentName;
  // The four lists of the class are awaited anew.
  studentsArrived = groupsArrived = devicesArrived = libraryAuthArrived = 0;
  schoolInfoArrived = 1;
  SendClassRequests(route);
  list.Fire(const_cast<CDownloadResult*>(reply));
  return true;
}

bool CZVCloudUser::OnStudentInfoResponse(const SLoginRoute& route, const CDownloadResult* reply) {
  replyStage = 4;
  LogReply(L"StudentInfo", route.kind, replyStage, reply);
  Json::Value root;
  const bool usable = ParseReplyObject(reply, root) && !root.isMember("code");
  CollectHeadIcons(usable ? root : Json::Value(Json::objectValue));
  studentInfo = usable ? Utf8ToWide(ReplyBody(reply)) : std::wstring();
  studentListChanged = 1;
  studentsArrived = 1;
  listeners[route.list].Fire(const_cast<CDownloadResult*>(reply));
  return true;
}

// Groups and devices are kept as they came; their readers parse them.
bool CZVCloudUser::StoreRawList(const SLoginRoute& route, const CDownloadResult* reply, SRawList list) {
  replyStage = list.stage;
  LogReply(list.step, route.kind, replyStage, reply);
  *list.text = Utf8ToWide(ReplyBody(reply));
  *list.arrived = 1;
  listeners[route.list].Fire(const_cast<CDownloadResult*>(reply));
  return true;
}

bool CZVCloudUser::OnGroupInfoResponse(const SLoginRoute& route, const CDownloadResult* reply) {
  return StoreRawList(route, reply, {5, L"GroupInfo", &groupInfo, &groupsArrived});
}

bool CZVCloudUser::OnDeviceInfoResponse(const SLoginRoute& route, const CDownloadResult* reply) {
  return StoreRawList(route, reply, {6, L"DeviceInfo", &deviceInfo, &devicesArrived});
}

bool CZVCloudUser::OnSchoolLibraryAuthResponse(const SLoginRoute& route, const CDownloadResult* reply) {
  replyStage = 8;
  LogReply(L"SchoolLibraryAuth", route.kind, replyStage, reply);
  CHttpDelegateList& list = listeners[route.list];
  Json::Value root;
  const bool usable = ParseReplyObject(reply, root) && root["items"].isArray();
  if (usable) {
    for (const Json::Value& item : root["items"]) {
      const auto school = item.isObject() ? Int64Member(item, "school_id") : std::nullopt;
      if (!school) {
        continue;
      }
      CLibraryAuthorization record;
      record.level = LibraryLevelOf(item["library"].isString() ? item["library"].asString() : std::string());
      record.role = LibraryRoleOf(item["role"].isString() ? item["role"].asString() : std::string());
      record.schoolId = *school;
      libraryAuthorizations.Put(*school, record);
    }
  }
  libraryAuthArrived = 1;
  list.Fire(const_cast<CDownloadResult*>(reply));
  return usable;
}
