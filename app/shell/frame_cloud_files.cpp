#include "app/shell/frame_cloud_files.h"

#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/question/zv_cloud_local_question_manager.h"

void CFrameCloudFiles::SetMainWindow(HWND window) { m_cache.SetNotifyWindow(window); }

void CFrameCloudFiles::CancelAllDownloads() { m_cache.CancelAllDownloads(); }

void CFrameCloudFiles::StopLocalQuestionServer() {
  CZVCloudLocalQuestionManager::GetInstance()->StopLocalQuestionServer();
}
