// The world of a cloud-layer test: a fresh program folder, the loopback cloud,
// a real transfer engine whose replies reach the test thread (the
// user-interface thread) through the token round's reply handler, and an
// account the test signs in and out and whose token refresh it answers.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/platform_host_settings.h"
#include "core/text/string_convert.h"
#include "net/http_task_manager.h"
#include "tests/core/ui_pump.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/reply_window.h"
#include "tests/support/program_folder.h"

namespace orva::test {

// A visitor until the test sets a user id; a refresh waits for Answer().
class CTestAccount : public ICloudUser {
 public:
  uint32_t userId = 0;
  std::wstring token = L"old";
  std::wstring nextToken = L"new";
  int refreshes = 0;
  std::function<void(int)> pending;

  uint32_t UserId() const override { return userId; }
  std::string MakeAuthorizationHeader(const std::string& host, const std::string& path,
                                      const std::string& method) const override {
    return "Authorization: MAC id=\"u\",mac=\"" + method + " " + path + " " + host + "\"";
  }
  std::wstring GetLCBearerToken() const override { return token; }
  void GetLCBearerTokens(std::function<void(int)> done) override {
    ++refreshes;
    pending = std::move(done);
  }
  void Answer(bool success) {
    if (success) {
      token = nextToken;
    }
    auto done = std::move(pending);
    pending = nullptr;
    done(success ? 1 : 0);
  }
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

  std::wstring ServerHost() const { return Utf8ToWide(m_server.Address()); }
  // Replies the engine has handed to the test thread so far.
  static std::atomic<int>& Deliveries() {
    static std::atomic<int> count{0};
    return count;
  }
  HWND ReplyWindow() const { return m_window.Window(); }
  bool PumpUntilDelivered(int count) {
    return PumpUntil([count] { return Deliveries() >= count; });
  }

  cloudsim::CloudServer m_server;
  CTestAccount m_user;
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
