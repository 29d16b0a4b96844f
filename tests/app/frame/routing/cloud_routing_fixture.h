// A real frame before the loopback cloud: the transfer engine, the cloud
// cache and the upload engine hand their answers to the frame's window, and
// every service host the routers reach points at one plain server, whose
// modules the tests add.
#pragma once

#include <memory>

#include "app/settings/app_settings.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/platform_host_settings.h"
#include "net/http_task_manager.h"
#include "net/upload/upload_task_manager.h"
#include "tests/app/frame/routing/save_fixture.h"
#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test {

class CloudRoutingTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    engine = std::make_unique<CHttpTaskManager>();
    engine->Initialize();
    engine->SetMainWindow(frameWindow);
    ZVCloudInitialize(engine.get(), GetCloudUserService());
    CZVCloudFileManager::GetInstance()->Initialize(engine.get());
    CZVCloudFileManager::GetInstance()->SetNotifyWindow(frameWindow);
    CUploadTaskManager::GetInstance()->Initialize();
    CUploadTaskManager::GetInstance()->SetMainWindow(frameWindow);
    const std::wstring host = Utf8ToWide(server.Address());
    for (std::wstring* service : {&PlatformHosts().cdnCsHost, &PlatformHosts().searchHost,
                                  &PlatformHosts().adminHost, &PlatformHosts().statisticsHost}) {
      *service = host;
    }
    GetAppSettings()->WriteString(setting::kCDNCSHost, host);
  }
  void TearDown() override {
    CUploadTaskManager::GetInstance()->SetMainWindow(nullptr);
    CZVCloudFileManager::GetInstance()->CancelAllDownloads();
    CZVCloudFileManager::GetInstance()->SetNotifyWindow(nullptr);
    CZVCloudFileManager::GetInstance()->Initialize(nullptr);
    engine.reset();
    CCloudRequestList::GetInstance()->Attach(nullptr, nullptr);
    SaveTest::TearDown();
  }

  cloudsim::CloudServer server;
  std::unique_ptr<CHttpTaskManager> engine;
};

}  // namespace orva::test
