// The login pane against the whole loopback cloud: the user centre and its
// services, the resource platform's catalogue and the chapter service, the
// program's one session driving the pane, and a rights manager that answers
// only when the test tells it. Temporary files go in the test's own folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "account/login/login_settings.h"
#include "account/services/config_command_manager.h"
#include "app/controls/edit_clear_ui.h"
#include "cloud/cloud_request_list.h"
#include "platform/dui/language.h"
#include "tests/account/client/cloud_world_test.h"
#include "tests/account/login/login_fixture.h"
#include "tests/account/login/login_pane_host.h"
#include "tests/support/cloudsim/chapter_service_module.h"
#include "tests/support/cloudsim/resource_lists_module.h"
#include "tests/support/cloudsim/statistics_module.h"

namespace orva::test {

// Records the rights requests; answers only when told.
class CRecordingRights : public IConfigCommandManager {
 public:
  void ResetLaserPenRight() override {}
  void RequestIsAuth(const std::wstring& loginName) override { asked.push_back(loginName); }
  DuiLib::CEventSource& RightsAnswered() override { return answered; }
  bool HasVipEntries() override { return false; }
  std::vector<std::wstring> asked;
  DuiLib::CEventSource answered;
};

class LoginWorldTest : public CloudWorldTest {
 protected:
  void SetUp() override {
    CloudWorldTest::SetUp();
    UseTestTempFolder(Root());
    PlatformHosts().lcHost = Utf8ToWide(m_plain.Address());
    PlatformHosts().statisticsHost = Utf8ToWide(m_plain.Address());
    GetAppSettings()->WriteString(setting::kChapterHost, Utf8ToWide(m_plain.Address()));
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
    // The pane drives the program's one session.
    CCloudRequestList::GetInstance()->Attach(m_engine.get(), GetCloudUserService());
    InstallConfigCommandManager(&rights);
    host.Open();
  }
  void TearDown() override {
    if (host.GetHWND()) DestroyWindow(host.GetHWND());
    InstallConfigCommandManager(nullptr);
    CloudWorldTest::TearDown();
    unsetenv("TMPDIR");
  }
  void TypeAndLogIn(const std::wstring& name, const std::wstring& password) {
    static_cast<CEditClearUI*>(host.Find(L"username"))->SetText(name.c_str());
    static_cast<CEditClearUI*>(host.Find(L"password"))->SetText(password.c_str());
    ASSERT_TRUE(host.Pane().Login());
    EXPECT_FALSE(host.Find(L"LoginBtn")->IsEnabled());
    EXPECT_EQ(host.Find(L"LoginBtn")->GetText().Str(), DuiLib::CLanguage::GetText(106006).Str());
  }
  bool TipShown(const wchar_t* tip) {
    return PumpUntil([&] { return host.Find(tip)->IsVisible(); });
  }

  CRecordingRights rights;
  CLoginPaneHost host;
  cloudsim::ResourceListsModule& m_lists = m_plain.AddModule<cloudsim::ResourceListsModule>();
  cloudsim::ChapterServiceModule& m_chapters = m_plain.AddModule<cloudsim::ChapterServiceModule>();
  cloudsim::StatisticsModule& m_statistics = m_plain.AddModule<cloudsim::StatisticsModule>();

  // Waits until the statistics service heard the event.
  bool StatisticsEventSent(int32_t eventId) {
    const std::string wanted = "\"eventId\":" + std::to_string(eventId);
    return PumpUntil([&] {
      for (const auto& request : m_plain.RequestsTo(cloudsim::StatisticsModule::kEventPath)) {
        if (request.body.find(wanted) != std::string::npos) return true;
      }
      return false;
    });
  }
};

}  // namespace orva::test
