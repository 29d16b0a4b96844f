// The module detector: a subscription answers the module's presence at once,
// queues its check, and hears the check's outcome through the callback it gave.
#include "app/services/modular_detection.h"

#include <gtest/gtest.h>

#include "tests/support/recording_frame_services.h"

namespace orva::test {
namespace {

TEST(ModularDetection, ASubscriptionAnswersPresenceQueuesTheCheckAndHearsItsOutcome) {
  CRecordingFrameServices services;
  services.modules.installed.push_back(L"RedErezad");
  CModularDetection detector;
  std::vector<std::wstring> heard;
  auto note = [&heard](const std::wstring& prefix) {
    return [&heard, prefix](const std::wstring& module) { heard.push_back(prefix + module); };
  };
  EXPECT_TRUE(detector.Subscribe(L"RedErezad", note(L"done:"), note(L"checked:")));
  EXPECT_FALSE(detector.Subscribe(L"Panomira", note(L"done:"), note(L"checked:")));
  EXPECT_EQ(services.log.Count("Modules.QueueCheck"), 2);

  detector.OnModuleChecked(L"Panomira", true);
  detector.OnModuleChecked(L"RedErezad", false);
  detector.OnModuleChecked(L"Unknown", true);
  EXPECT_EQ(heard, (std::vector<std::wstring>{L"done:Panomira", L"checked:RedErezad"}));
}

TEST(ModularDetection, WithoutACatalogNoModuleIsInstalled) { EXPECT_FALSE(IsModuleInstalled(L"RedErezad")); }

}  // namespace
}  // namespace orva::test
