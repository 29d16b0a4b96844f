// The administration host's school directory: the area tree (provinces, their
// cities, the cities' districts) asked level by level with
// "/v06/schools/areas/child_list?area_code=" (empty for the provinces), and the
// school search by name ("/v06/schools?school_name=", a part of the name or
// full name) or by area ("/v06/schools?area_code=", any level of the tree).
// Every request must carry the user service's MAC authorisation, which the
// program signs even before anyone has logged in.
//
// The directory is fixed; its codes and ids are here for tests that walk it.
#pragma once

#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test::cloudsim {

class AdminModule : public IServiceModule {
 public:
  static constexpr const char* kProvince = "350000";
  static constexpr const char* kCity = "350100";
  static constexpr const char* kDistrict = "350102";
  static constexpr long long kSchoolInDistrict = 8589934593LL;

  void Register(CloudServer& server) override;
};

}  // namespace orva::test::cloudsim
