#include "tests/support/cloudsim/admin_module.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {
namespace {

struct SArea {
  const char* code;
  const char* name;
  const char* parent;  // empty for a province
};

struct SSchool {
  long long nodeId;
  const char* name;
  const char* fullName;
  const char* address;
  const char* shortName;
  const char* district;
};

const SArea kAreas[] = {
    {"110000", "北京市", ""},       {"110100", "北京市市辖区", "110000"}, {"110108", "海淀区", "110100"},
    {"350000", "福建省", ""},       {"350100", "福州市", "350000"},       {"350102", "鼓楼区", "350100"},
    {"350104", "仓山区", "350100"}, {"350200", "厦门市", "350000"},       {"350203", "思明区", "350200"},
};

const SSchool kSchools[] = {
    {AdminModule::kSchoolInDistrict, "实验中学", "市第一实验中学", "中山路 1 号", "一实中", "350102"},
    {8589934594LL, "第三中学", "福州第三中学", "湖东路 20 号", "三中", "350102"},
    {8589934595LL, "仓山小学", "仓山区实验小学", "上渡路 8 号", "仓小", "350104"},
    {8589934596LL, "双十中学", "厦门双十中学", "镇海路 35 号", "双十", "350203"},
    {8589934597LL, "附属中学", "北京大学附属中学", "海淀路 82 号", "北大附中", "110108"},
};

const SArea* FindArea(const std::string& code) {
  for (const SArea& area : kAreas) {
    if (code == area.code) return &area;
  }
  return nullptr;
}

// The district lies in the area of `code` at any level above it, or is it.
bool InArea(const std::string& district, const std::string& code) {
  for (const SArea* area = FindArea(district); area != nullptr; area = FindArea(area->parent)) {
    if (code == area->code) return true;
  }
  return false;
}

// The path's segment by index, counted from 0 after the leading '/'.
std::string Segment(const std::string& path, size_t index) {
  size_t start = 1;
  for (size_t i = 0; i < index && start != std::string::npos; ++i) {
    start = path.find('/', start);
    start = start == std::string::npos ? start : start + 1;
  }
  if (start == std::string::npos) {
    return {};
  }
  return path.substr(start, path.find('/', start) - start);
}

Reply Unsigned() { return Unauthorised("the directory answers signed requests only"); }

Reply ChildAreas(const RecordedRequest& request) {
  if (!SignedWithMac(request)) {
    return Unsigned();
  }
  const std::string parent = request.Query("area_code");
  if (request.query.count("area_code") == 0 || (!parent.empty() && FindArea(parent) == nullptr)) {
    return Refusal(404, "ADMIN/AREA_NOT_FOUND", "no area " + parent);
  }
  Json::Value answer;
  answer["items"] = Json::Value(Json::arrayValue);
  for (const SArea& area : kAreas) {
    if (parent == area.parent) {
      Json::Value item;
      item["area_code"] = area.code;
      item["area_name"] = area.name;
      answer["items"].append(item);
    }
  }
  return JsonAnswer(answer);
}

Reply Schools(const RecordedRequest& request) {
  if (!SignedWithMac(request)) {
    return Unsigned();
  }
  const bool byName = request.query.count("school_name") != 0;
  if (!byName && request.query.count("area_code") == 0) {
    return Refusal(400, "ADMIN/INVALID_ARGUMENT", "schools are searched by school_name or area_code");
  }
  const std::string name = request.Query("school_name");
  const std::string code = request.Query("area_code");
  Json::Value answer;
  answer["items"] = Json::Value(Json::arrayValue);
  for (const SSchool& school : kSchools) {
    const bool named = std::string(school.name).find(name) != std::string::npos ||
                       std::string(school.fullName).find(name) != std::string::npos;
    if (byName ? named : InArea(school.district, code)) {
      Json::Value item;
      item["node_id"] = Json::Int64(school.nodeId);
      item["name"] = school.name;
      item["school_full_name"] = school.fullName;
      item["address"] = school.address;
      item["short_name"] = school.shortName;
      answer["items"].append(item);
    }
  }
  answer["total"] = answer["items"].size();
  return JsonAnswer(answer);
}

}  // namespace

void AdminModule::Register(CloudServer& server) {
  server.Route("GET", "/v06/schools", Schools);
  server.Route("GET", "/v06/schools/areas/child_list", ChildAreas);
  server.Route("GET", "/v06/users/*", [this](const RecordedRequest& request) { return Classes(request); });
  server.Route("GET", "/v06/classes/*/*/students",
               [this](const RecordedRequest& request) { return ClassList(request, 0); });
  server.Route("GET", "/v06/groups/*", [this](const RecordedRequest& request) { return ClassList(request, 1); });
  server.Route("GET", "/v06/devices/classes/*",
               [this](const RecordedRequest& request) { return ClassList(request, 2); });
  server.Route("GET", "/v06/libraries/*/authorizations",
               [this](const RecordedRequest& request) { return LibraryRights(request); });
  server.Route("POST", "/v06/libraries/*/authorizations",
               [this](const RecordedRequest& request) { return ApplyForRights(request); });
}

void AdminModule::SetClasses(uint32_t userId, std::string items) {
  std::lock_guard lock(m_mutex);
  m_classes[userId] = std::move(items);
}

void AdminModule::SetClassLists(uint64_t orgId, const std::string& classId, std::string students,
                                std::string groups, std::string devices) {
  std::lock_guard lock(m_mutex);
  m_classLists[classId] = {orgId, {std::move(students), std::move(groups), std::move(devices)}};
}

void AdminModule::SetLibraryRights(uint32_t userId, std::string items) {
  Json::Value parsed;
  Json::CharReaderBuilder builder;
  std::istringstream in(items);
  Json::parseFromStream(builder, in, &parsed, nullptr);
  std::lock_guard lock(m_mutex);
  m_rights[userId] = parsed.isArray() ? parsed : Json::Value(Json::arrayValue);
}

bool AdminModule::Refused(const RecordedRequest& request, Reply& refusal) const {
  return m_userCentre != nullptr && !m_userCentre->VerifySignature(request, refusal);
}

Reply AdminModule::Classes(const RecordedRequest& request) {
  uint64_t userId = 0;
  if (!ReadDecimal(Segment(request.path, 2), userId)) {
    return Refusal(404, "ADMIN/USER_NOT_FOUND", "no such user");
  }
  std::lock_guard lock(m_mutex);
  const auto found = m_classes.find(static_cast<uint32_t>(userId));
  return Reply::Json("{\"items\":" + (found == m_classes.end() ? std::string("[]") : found->second) + "}");
}

// field 0 students "/v06/classes/<org>/<class>/students", 1 groups "/v06/groups/<class>",
// 2 devices "/v06/devices/classes/<class>".
Reply AdminModule::ClassList(const RecordedRequest& request, int field) {
  Reply refusal;
  if (field != 2 && Refused(request, refusal)) {
    return refusal;
  }
  const std::string classId = Segment(request.path, field == 0 ? 3 : field == 1 ? 2 : 3);
  std::lock_guard lock(m_mutex);
  const auto found = m_classLists.find(classId);
  if (found == m_classLists.end() ||
      (field == 0 && Segment(request.path, 2) != std::to_string(found->second.orgId))) {
    return Refusal(404, "ADMIN/CLASS_NOT_FOUND", "no such class");
  }
  return Reply::Json(found->second.lists[field]);
}

Reply AdminModule::LibraryRights(const RecordedRequest& request) {
  uint64_t userId = 0;
  ReadDecimal(Segment(request.path, 2), userId);
  std::lock_guard lock(m_mutex);
  const auto found = m_rights.find(static_cast<uint32_t>(userId));
  Json::Value answer;
  answer["items"] = found == m_rights.end() ? Json::Value(Json::arrayValue) : found->second;
  return JsonAnswer(answer);
}

Reply AdminModule::ApplyForRights(const RecordedRequest& request) {
  Reply refusal;
  if (Refused(request, refusal)) {
    return refusal;
  }
  uint64_t userId = 0;
  Json::Value body;
  if (!ReadDecimal(Segment(request.path, 2), userId) || !ReadJsonObject(request.body, body)) {
    return Refusal(400, "ADMIN/INVALID_ARGUMENT", "an application is a JSON object for a user");
  }
  const std::string library = body["library"].isString() ? body["library"].asString() : "";
  const bool school = library == "school" && body["school_id"].isIntegral() && !body["school_id"].isBool();
  const bool area = library == "area" && body.isMember("area_code");
  if (!school && !area) {
    return Refusal(400, "ADMIN/INVALID_ARGUMENT", "the library is a school with an integer id, or an area");
  }
  if (school && std::none_of(std::begin(kSchools), std::end(kSchools), [&](const SSchool& known) {
        return known.nodeId == body["school_id"].asInt64();
      })) {
    return Refusal(404, "ADMIN/SCHOOL_NOT_FOUND", "no such school");
  }
  Json::Value granted;
  granted["library"] = library;
  granted["role"] = body["role"].isString() ? body["role"] : Json::Value("user");
  if (school) {
    granted["school_id"] = body["school_id"];
  }
  std::lock_guard lock(m_mutex);
  Json::Value& rights = m_rights[static_cast<uint32_t>(userId)];
  if (!rights.isArray()) {
    rights = Json::Value(Json::arrayValue);
  }
  rights.append(granted);
  return JsonAnswer(granted);
}

}  // namespace orva::test::cloudsim
