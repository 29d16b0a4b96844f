// The administration host's school directory: the area tree (provinces, their
// cities, the cities' districts) asked level by level with
// "/v06/schools/areas/child_list?area_code=" (empty for the provinces), and the
// school search by name ("/v06/schools?school_name=", a part of the name or
// full name) or by area ("/v06/schools?area_code=", any level of the tree).
// Every request must carry the user service's MAC authorisation, which the
// program signs even before anyone has logged in.
//
// The directory is fixed; its codes and ids are here for tests that walk it.
//
// The teachers' classrooms: a teacher's classes ("/v06/users/<id>"), a class's
// students ("/v06/classes/<org>/<class>/students"), groups
// ("/v06/groups/<class>") and devices ("/v06/devices/classes/<class>"), and
// the teacher's school-library rights ("/v06/libraries/<id>/authorizations"),
// which a POST there applies for: {"library": "school", "school_id": <integer>}
// or {"library": "area", "area_code": 0}, with an optional "role" and
// "remark". The students, groups and rights requests answer only the signature
// of a live user-centre session when the module was given the user centre
// (the class list, devices and reading the rights carry none, as the program
// sends them); refusals are {"code", "message"}. Handlers run on the server's
// threads; state is guarded.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include <json/json.h>

#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/user_centre_module.h"

namespace orva::test::cloudsim {

class AdminModule : public IServiceModule {
 public:
  static constexpr const char* kProvince = "350000";
  static constexpr const char* kCity = "350100";
  static constexpr const char* kDistrict = "350102";
  static constexpr long long kSchoolInDistrict = 8589934593LL;

  AdminModule() = default;
  explicit AdminModule(const UserCentreModule* userCentre) : m_userCentre(userCentre) {}
  void Register(CloudServer& server) override;

  // The "items" of the teacher's class list, as JSON text.
  void SetClasses(uint32_t userId, std::string items);
  // The class's lists: the students' answer, and the groups' and devices' JSON.
  void SetClassLists(uint64_t orgId, const std::string& classId, std::string students, std::string groups,
                     std::string devices);
  // The "items" of the teacher's library rights, as JSON text.
  void SetLibraryRights(uint32_t userId, std::string items);

 private:
  Reply Classes(const RecordedRequest& request);
  Reply ClassList(const RecordedRequest& request, int field);
  Reply LibraryRights(const RecordedRequest& request);
  Reply ApplyForRights(const RecordedRequest& request);
  // True, with the answer in `refusal`, when a user centre checks and the request lacks a live session's signature.
  bool Refused(const RecordedRequest& request, Reply& refusal) const;

  struct SClass {
    uint64_t orgId = 0;
    std::string lists[3];  // students, groups, devices
  };
  const UserCentreModule* m_userCentre = nullptr;
  mutable std::mutex m_mutex;
  std::map<uint32_t, std::string> m_classes;        // items by user id
  std::map<std::string, SClass> m_classLists;       // by class id
  std::map<uint32_t, Json::Value> m_rights;         // items by user id
};

}  // namespace orva::test::cloudsim
