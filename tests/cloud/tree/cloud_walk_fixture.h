// The world of a tree fetch test: the cloud-layer test's world with the
// resource platform's catalogue, the platform and content-source hosts pointed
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
#include "cloud/tree/category_tree.h"
#include "cloud/tree/content_source_request.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/support/cloudsim/resource_lists_module.h"

namespace orva::test {

class CloudWalkTest : public CloudEngineTest {
 protected:
  using Lists = cloudsim::ResourceListsModule;

  void SetUp() override {
    CloudEngineTest::SetUp();
    InitLogs();
    m_server.Add(std::make_unique<Lists>());
    PlatformHosts().lcHost = ServerHost();
    GetAppSettings()->WriteString(setting::kContentSourceHost, ServerHost());
    // The process-wide tree may hold an earlier test's walk: start without phases.
    CCategoryTree::GetInstance()->ParseRelations("[]", false);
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
    for (const auto& request : m_server.RequestsTo("/v0.6/categories/relations")) {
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

};

}  // namespace orva::test
