// A cache manager of its own over the cloud-layer test world: the CDN and the
// statistics host point at the loopback cloud, whose content module serves the
// store, and callers record what their delegates were told.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/cloud_cache_root.h"
#include "cloud/cache/cache_location.h"
#include "core/text/program_paths.h"
#include "platform/win/clock.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/platform_host_settings.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/statistics_module.h"

// Requests name only the fields a case needs.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orva::test {

// What one caller's delegates were told.
struct SCacheCaller {
  int completions = 0;
  int queueNotices = 0;
  std::vector<float> progress;
  std::vector<uint32_t> progressTicks;
  int paused = 0;
  CDownloadResult last;
  std::function<void(SCacheCaller&, const CDownloadResult&)> onProgress;

  bool OnComplete(void* argument) {
    last = *static_cast<CDownloadResult*>(argument);
    last.data = nullptr;
    ++completions;
    return true;
  }
  bool OnProgress(void* argument) {
    const auto& result = *static_cast<CDownloadResult*>(argument);
    if (result.code == -1) {
      ++queueNotices;
      EXPECT_EQ(result.total, 1);
      EXPECT_EQ(result.listener, nullptr);
      return true;
    }
    progress.push_back(result.progress);
    progressTicks.push_back(GetTickCount());
    if (onProgress) {
      onProgress(*this, result);
    }
    return true;
  }
  bool OnPaused(void*) {
    ++paused;
    return true;
  }
  CHttpDelegate<SCacheCaller> Completion() { return MakeHttpDelegate(this, &SCacheCaller::OnComplete); }
  CHttpDelegate<SCacheCaller> Progress() { return MakeHttpDelegate(this, &SCacheCaller::OnProgress); }
};

class CacheWorldTest : public CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    m_content = &m_server.AddModule<cloudsim::ContentModule>();
    m_server.AddModule<cloudsim::StatisticsModule>();
    PlatformHosts().cdnCsHost = PlatformHosts().statisticsHost = ServerHost();
    m_manager = std::make_unique<CZVCloudFileManager>();
    m_manager->Initialize(m_engine.get());
    m_manager->SetNotifyWindow(NotifyWindow());
  }
  void TearDown() override {
    // The engine first: its end stops every callback into the records the manager owns.
    m_engine.reset();
    m_manager.reset();
    CloudEngineTest::TearDown();
  }
  HWND NotifyWindow() const { return ReplyWindow(); }

  static std::string Pattern(size_t size, int seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
      bytes[i] = static_cast<char>((i * 131 + seed * 7 + i / 977) & 0xFF);
    }
    return bytes;
  }
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  std::filesystem::path CacheFile(const std::string& relative) const {
    return std::filesystem::path(WideToUtf8(GetZVCloudDirectory())) / relative;
  }
  uint32_t Video(SCacheCaller& caller, const std::string& path, const std::wstring& tag = L"") {
    return m_manager->Download(ECacheKind::kVideo, caller.Completion(), caller.Progress(),
                               {L"${ref-path}" + Utf8ToWide(path)}, &caller, tag);
  }

  cloudsim::ContentModule* m_content = nullptr;
  std::unique_ptr<CZVCloudFileManager> m_manager;
};

}  // namespace orva::test
