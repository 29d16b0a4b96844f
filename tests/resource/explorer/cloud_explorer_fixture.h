// The explorers with a real transfer engine whose replies reach the test
// thread, and the loopback cloud the tests point the platform's host at.
#pragma once

#include <memory>

#include "account/client/reply_tickets.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/platform_host_settings.h"
#include "core/text/string_convert.h"
#include "net/http_task_manager.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/resource/explorer/explorer_fixture.h"
#include "tests/support/cloudsim/reply_window.h"

namespace orva::test {

class CloudExplorerTest : public ExplorerTest {
 protected:
  void SetUp() override {
    ExplorerTest::SetUp();
    m_engine = std::make_unique<CHttpTaskManager>();
    m_engine->Initialize();
    m_engine->SetMainWindow(m_replies.Window());
    ZVCloudInitialize(m_engine.get(), &m_user);
  }
  void TearDown() override {
    WithdrawReplyTickets(this);
    m_engine.reset();
    CCloudRequestList::GetInstance()->Attach(nullptr, nullptr);
    ExplorerTest::TearDown();
  }
  void PointAtTheCloud() { PlatformHosts().lcHost = Utf8ToWide(m_server.Address()); }

  static LRESULT Deliver(WPARAM wParam, LPARAM lParam) {
    return CCloudRequestList::GetInstance()->OnHttpReply(wParam, lParam);
  }
  cloudsim::CloudServer m_server;
  CTestAccount m_user;
  cloudsim::CReplyWindow m_replies{&Deliver};
  std::unique_ptr<CHttpTaskManager> m_engine;
};

}  // namespace orva::test
