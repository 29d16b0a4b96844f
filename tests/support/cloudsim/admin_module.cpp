#include "tests/support/cloudsim/admin_module.h"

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
}

}  // namespace orva::test::cloudsim
