// A world for the cloud layer's small requests: a fresh program folder, the
// loopback cloud, a real transfer engine whose replies reach the test thread
// through a reply window, and an account the test signs in and out.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/platform_host_settings.h"
#include "net/http_task_manager.h"
#include "tests/core/ui_pump.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/reply_window.h"
#include "tests/support/program_folder.h"

namespace orva::test {

class CSignedInUser : public ICloudUser {
 public:
  uint32_t userId = 0;

  uint32_t UserId() const override { return userId; }
  std::string MakeAuthorizationHeader(const std::string& host, const std::string& path,
                                      const std::string& method) const override {
    return "Authorization: MAC id=\"t42\",mac=\"" + method + " " + path + " " + host + "\"";
  }
  std::wstring GetLCBearerToken() const override { return L"visitor"; }
  void GetLCBearerTokens(std::function<void(int)> done) override { done(0); }
};

class CloudEngineTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    Deliveries() = 0;
    m_engine = std::make_unique<CHttpTaskManager>();
    m_engine->Initialize();
    m_engine->SetMainWindow(m_window.Window());
    ZVCloudInitialize(m_engine.get(), &m_user);
  }
  void TearDown() override {
    m_engine.reset();
    CCloudRequestList::GetInstance()->Attach(nullptr, nullptr);
    ProgramFolderTest::TearDown();
  }

  std::wstring ServerHost() const {
    const std::string address = m_server.Address();
    return std::wstring(address.begin(), address.end());
  }
  // Replies the engine has handed to the test thread so far.
  static std::atomic<int>& Deliveries() {
    static std::atomic<int> count{0};
    return count;
  }
  bool PumpUntilDelivered(int count) {
    return PumpUntil([count] { return Deliveries() >= count; });
  }

  cloudsim::CloudServer m_server;
  CSignedInUser m_user;
  std::unique_ptr<CHttpTaskManager> m_engine;

 private:
  static LRESULT Deliver(WPARAM wParam, LPARAM lParam) {
    const LRESULT handled = CCloudRequestList::GetInstance()->OnHttpReply(wParam, lParam);
    ++Deliveries();
    return handled;
  }
  cloudsim::CReplyWindow m_window{&Deliver};
};

}  // namespace orva::test
