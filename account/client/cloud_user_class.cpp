// The chosen class and what belongs to it: choosing one from the class list,
// fetching its lists, and the students as models for the classroom tools.
#include <cstdlib>

#include "account/client/reply_reading.h"
#include "account/client/zv_cloud_user.h"
#include "cloud/platform_host_settings.h"
#include "core/files/json_file.h"
#include "core/text/string_convert.h"
#include "net/secure_transport.h"
#include "platform/dui/language.h"

namespace {

constexpr int kAdminPort = 80;
constexpr int kClassInfoCompleteText = 140044;
constexpr int kClassInfoIncompleteText = 140045;

std::wstring GradeInfoText(const Json::Value& entry, const char* name) {
  const Json::Value& info = entry.isObject() ? entry["gradeinfo"] : Json::Value::nullSingleton();
  return info.isObject() ? TextMember(info, name) : std::wstring();
}

// A number member as decimal text, however large; empty when it is none.
std::wstring NumberText(const Json::Value& item, const char* name) {
  const Json::Value& value = item[name];
  if (value.isUInt64()) return std::to_wstring(value.asUInt64());
  if (value.isInt64()) return std::to_wstring(value.asInt64());
  if (const auto whole = Int64Member(item, name)) return std::to_wstring(*whole);
  return {};
}

}  // namespace

void CZVCloudUser::SelectClass(const std::wstring& id) {
  for (const Json::Value& entry : gradeList) {
    if (GradeInfoText(entry, "classid") != id) {
      continue;
    }
    gradeId = GradeInfoText(entry, "gradeid");
    gradeName = GradeInfoText(entry, "gradename");
    classId = id;
    className = GradeInfoText(entry, "classname");
    if (!offline) {
      RequestClassInfo(GradeInfoText(entry, "orgid"), id);
    }
    return;
  }
}

void CZVCloudUser::RequestClassInfo(const std::wstring& org, const std::wstring& id) {
  classId = id;
  const SLoginRoute route = RouteOf(kPasswordLogin);
  const std::wstring& host = PlatformHosts().adminHost;
  const std::wstring students = L"/v06/classes/" + org + L"/" + id + L"/students";
  const std::wstring groups = L"/v06/groups/" + id;
  // Each list counts as awaited from the moment its request goes out.
  studentsArrived = groupsArrived = devicesArrived = 0;
  if (SendStep(host, students, SignedJsonHeaders(host, students, L"GET"), kSecurePort, route,
               &CZVCloudUser::OnStudentInfoResponse) == 0) {
    studentsArrived = 1;
  }
  if (SendStep(host, groups, SignedJsonHeaders(host, groups, L"GET"), kSecurePort, route,
               &CZVCloudUser::OnGroupInfoResponse) == 0) {
    groupsArrived = 1;
  }
  if (SendStep(host, L"/v06/devices/classes/" + id, L"", kAdminPort, route, &CZVCloudUser::OnDeviceInfoResponse) ==
      0) {
    devicesArrived = 1;
  }
}

void CZVCloudUser::ClearClassInfo() {
  for (int32_t* flag : {&userInfoArrived, &schoolInfoArrived, &studentsArrived, &groupsArrived, &devicesArrived,
                        &libraryAuthArrived}) {
    *flag = 1;
  }
  studentInfo.clear();
  groupInfo.clear();
  deviceInfo.clear();
  gradeId.clear();
  gradeName.clear();
  className.clear();
}

bool CZVCloudUser::IsClassInfoReady() const {
  return userInfoArrived && schoolInfoArrived && studentsArrived && groupsArrived && devicesArrived &&
         libraryAuthArrived;
}

std::wstring CZVCloudUser::GetClassInfoStatusText() const {
  return DuiLib::CLanguage::GetText(IsClassInfoReady() ? kClassInfoCompleteText : kClassInfoIncompleteText).Str();
}

bool CZVCloudUser::DecodeStudentModels(std::vector<ModelHandle<IModel>>& models, const std::wstring& nodeFilter) const {
  Json::Value root;
  if (!ParseJsonText(WideToUtf8(studentInfo), root) || !root.isObject() ||
      !(root["items"].isNull() || root["items"].isArray())) {
    return false;
  }
  for (const Json::Value& item : root["items"]) {
    if (!item.isObject()) {
      continue;
    }
    const std::wstring node = NumberText(item, "org.node_id");
    if (!nodeFilter.empty() && node != nodeFilter) {
      continue;
    }
    auto* student = new CStudentInfoModel;
    student->userId = NumberText(item, "user_id");
    student->userName = TextMember(item, "user_name");
    student->nickName = TextMember(item, "nick_name");
    student->nodeId = node;
    student->sex = item["org.sex"].isString() ? std::atoi(item["org.sex"].asCString()) : 0;
    models.emplace_back(student);
  }
  return true;
}

bool CZVCloudUser::HasSchool(int64_t schoolId, int64_t& outId, std::wstring& outName) const {
  const auto found = schoolId == 0 ? schools.begin() : schools.find(schoolId);
  if (found == schools.end()) {
    return false;
  }
  outId = found->first;
  outName = found->second;
  return true;
}

int64_t CZVCloudUser::GetLibrarySchoolId() const { return libraryAuthorizations.FirstSchoolId(); }

bool CZVCloudUser::HasJsonItems(const std::wstring& jsonText, const std::wstring& key) {
  Json::Value root;
  if (!ParseJsonText(WideToUtf8(jsonText), root) || !root.isObject()) {
    return false;
  }
  const Json::Value& member = root[WideToUtf8(key)];
  return (member.isArray() || member.isObject()) && !member.empty();
}

std::wstring CZVCloudUser::GetNodeDisplayName(const std::wstring& fullName) {
  std::vector<std::wstring> fields;
  size_t start = 0;
  while (true) {
    const size_t end = fullName.find(L'|', start);
    fields.push_back(fullName.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  if (fullName.empty()) {
    return {};
  }
  return (fields.size() > 3 ? fields[3] : L"") + (fields.size() > 4 ? fields[4] : L"");
}
