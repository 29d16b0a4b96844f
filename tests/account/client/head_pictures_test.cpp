// The session's picture cases with the account's least cache.
#include "account/services/least_cloud_file.h"
#include "tests/account/client/head_pictures_cases.h"

namespace orva::test {
namespace {

// The least cache needs nothing but the settings and the engine the session already has.
struct SLeastCache {
  void Start(CHttpTaskManager*, HWND) {}
  IZVCloudFileCache& Cache() { return cache; }
  CLeastCloudFile cache;
};

INSTANTIATE_TYPED_TEST_SUITE_P(LeastCache, HeadPicturesTest, SLeastCache);

}  // namespace
}  // namespace orva::test
