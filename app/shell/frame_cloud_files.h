// The frame's side of the cloud files. The cache answers a file it holds
// already from its own worker, which hands the answer to the frame's thread
// through the frame's window: until the frame has given it that window such
// answers are dropped, so the frame gives it as soon as it has one. At the
// frame's close the cache's downloads stop, and the local question server
// that runs beside them. UI thread only.
#pragma once

#include "app/services/frame_services.h"

class CZVCloudFileManager;

class CFrameCloudFiles : public IZVCloudFile {
 public:
  explicit CFrameCloudFiles(CZVCloudFileManager& cache) : m_cache(cache) {}

  void SetMainWindow(HWND window) override;
  void CancelAllDownloads() override;
  void StopLocalQuestionServer() override;

 private:
  CZVCloudFileManager& m_cache;
};
