// What the download tests share: a listener that records what it hears (and
// may act while it is told), one that keeps the final path, and the world of
// an asset download: the cache on the real engine against the loopback cloud.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cloud/cache/zv_cloud_file_manager.h"
#include "resource/download/resource_downloader.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/support/cloudsim/catalogue_files.h"
#include "tests/support/cloudsim/content_store.h"

namespace orva::test {

// A listener that may act while it is told.
struct SListener : IDownloadListener {
  std::function<void(const char*)> act;
  std::vector<std::string> heard;
  void OnStart() override {}
  void OnResult(const CDownloadResult&) override { Heard("result"); }
  void OnCompleted(const CDownloadResult& final) override { Heard(final.code == 0 ? "done" : "failed"); }
  void OnStateChanged(const CDownloadResult& state) override { Heard(("state " + std::to_string(state.code)).c_str()); }
  void Heard(const char* what) {
    heard.push_back(what);
    if (act) act(what);
  }
};

class AssetDownloadTest : public CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    PlatformHosts().cdnCsHost = PlatformHosts().csHost = PlatformHosts().lcHost = ServerHost();
    Cache()->Initialize(m_engine.get());
    Cache()->SetNotifyWindow(ReplyWindow());
    for (const char* name : {"/files/picture.png", "/files/other.png"}) m_server.Answer("GET", name, cloudsim::Reply::Bytes(m_picture));
  }
  void TearDown() override {
    Cache()->CancelAllDownloads();
    CloudEngineTest::TearDown();
  }
  static CZVCloudFileManager* Cache() { return CZVCloudFileManager::GetInstance(); }
  std::string m_picture = cloudsim::GreyPng(48, 30);
  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
};

struct SPathCapture : SListener {
  std::wstring path;
  void OnCompleted(const CDownloadResult& final) override {
    path = final.path;
    SListener::OnCompleted(final);
  }
};

}  // namespace orva::test
