// The world of a tree fetch test: the loopback cloud with the resource
// platform's catalogue, the real transfer engine delivering its replies to
// the test thread (the user-interface thread) through the token round's reply
// handler, a visitor's session, the platform and content-source hosts pointed
// at the loopback cloud, and the program's log for the failures to be read.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/settings/app_settings.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/platform_host_settings.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/content_source_request.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "net/http_task_manager.h"
#include "tests/core/ui_pump.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/reply_window.h"
#include "tests/support/cloudsim/resource_lists_module.h"
#include "tests/support/program_folder.h"

namespace orva::test {

class CVisitor : public ICloudUser {
 public:
  uint32_t UserId() const override { return 0; }
  std::string MakeAuthorizationHeader(const std::string&, const std::string&, const std::string&) const override {
    return "Authorization: MAC id=\"none\"";
  }
  std::wstring GetLCBearerToken() const override { return L"visitor-token"; }
  void GetLCBearerTokens(std::function<void(int)> done) override { done(0); }
};

class CloudWalkTest : public ProgramFolderTest {
 protected:
  using Lists = cloudsim::ResourceListsModule;

  void SetUp() override {
    ProgramFolderTest::SetUp();
    InitLogs();
    server.Add(std::make_unique<Lists>());
    engine = std::make_unique<CHttpTaskManager>();
    engine->Initialize();
    engine->SetMainWindow(replies.Window());
    ZVCloudInitialize(engine.get(), &visitor);
    PlatformHosts().lcHost = Utf8ToWide(server.Address());
    GetAppSettings()->WriteString(setting::kContentSourceHost, Utf8ToWide(server.Address()));
    // The process-wide tree may hold an earlier test's walk: start without phases.
    CCategoryTree::GetInstance()->ParseRelations("[]", false);
  }
  void TearDown() override {
    engine.reset();
    ProgramFolderTest::TearDown();
  }

  // Serves the test thread until done() reports; false when it never did.
  template <typename Fetch, typename... Args>
  bool Run(Fetch& fetch, bool& result, Args&&... args) {
    bool finished = false;
    fetch.Start(std::forward<Args>(args)..., [&](bool outcome) {
      finished = true;
      result = outcome;
    });
    return PumpUntil([&] { return finished; });
  }

  // The relations patterns the platform was asked, in order.
  std::vector<std::string> RelationsAsked() const {
    std::vector<std::string> patterns;
    for (const auto& request : server.RequestsTo("/v0.6/categories/relations")) {
      patterns.push_back(request.Query("patternPath"));
    }
    return patterns;
  }

  std::string LogText() const {
    FlushLogs();
    std::string text;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Home() / "log", error)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream content;
      content << in.rdbuf();
      text += content.str();
    }
    return text;
  }

  static std::string FileBytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(WideToUtf8(path)), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }

  static std::wstring Code(const char* code) { return Utf8ToWide(code); }

  cloudsim::CloudServer server;
  CVisitor visitor;
  cloudsim::CReplyWindow replies{[](WPARAM wParam, LPARAM lParam) -> LRESULT {
    return CCloudRequestList::GetInstance()->OnHttpReply(wParam, lParam);
  }};
  std::unique_ptr<CHttpTaskManager> engine;
};

}  // namespace orva::test
