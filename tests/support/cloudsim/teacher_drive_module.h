// The courseware query of a teacher's drive ("coverage=User/<id>/"): the
// coursewares the lifecycle service holds whose owner coverage names that
// teacher, related to the queried chapter (any, when the query names none),
// whose title contains the words,
// in the platform's list shape with its page limit. A courseware committed
// through the lifecycle service is listed by the next query. Added after
// another route of the path, the module answers the teachers' queries only.
#pragma once

#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"

namespace orva::test::cloudsim {

class TeacherDriveModule : public IServiceModule {
 public:
  explicit TeacherDriveModule(const LifecycleAssetsModule& lifecycle) : m_lifecycle(lifecycle) {}
  void Register(CloudServer& server) override;

 private:
  Reply Query(const RecordedRequest& request) const;

  const LifecycleAssetsModule& m_lifecycle;
};

}  // namespace orva::test::cloudsim
