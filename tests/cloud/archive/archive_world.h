// What an archive download needs of a cloud-layer test world: the platform
// and CDN hosts at the loopback cloud, the cache manager on the test's engine
// answering on its reply window, and the zip helper where the program looks
// for it (when it is built).
#pragma once

#include <filesystem>

#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/platform_host_settings.h"
#include "core/thread/main_thread_queue.h"
#include "tests/support/program_folder.h"

namespace orva::test {

inline void OpenArchiveWorld(CHttpTaskManager* engine, HWND replyWindow, const std::wstring& host,
                             const std::filesystem::path& home) {
  util::detail::MainThreadFuncQueue::Instance();
  PlatformHosts().lcHost = PlatformHosts().cdnCsHost = host;
  CZVCloudFileManager::GetInstance()->Initialize(engine);
  CZVCloudFileManager::GetInstance()->SetNotifyWindow(replyWindow);
  const std::filesystem::path unpaxo = RunFolder() / "bin" / "Unpaxo";
  if (std::filesystem::exists(unpaxo)) {
    std::filesystem::create_directories(home / "bin");
    std::filesystem::create_symlink(unpaxo, home / "bin" / "Unpaxo");
  }
}

inline bool HasZipHelper(const std::filesystem::path& home) {
  return std::filesystem::exists(home / "bin" / "Unpaxo");
}

}  // namespace orva::test
