#include "ppt/pack/pack_progress.h"

#include "app/settings/cloud_cache_root.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "ppt/controller/ppt_neighbours.h"
#include "ppt/pack/pack_format.h"

void ReportPackProgress(HWND notify, PackJob& job, int state) {
  job.m_nState = state;
  DWORD_PTR answer = 0;
  SendMessageTimeout(notify, kPackProgressMessage, reinterpret_cast<WPARAM>(&job), 0, SMTO_ABORTIFHUNG,
                     kPackProgressTimeoutMs, &answer);
}

void LogPackLine(const wchar_t* format, const std::wstring& text, int number) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, text.substr(0, kPackPathChars).c_str(), number);
}

void LogPackNumber(const wchar_t* format, int number) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, number);
}

std::wstring PackCloudFolder() {
  std::wstring cloud = GetPPTNeighbours()->CloudCacheDirectory();
  return cloud.empty() ? GetZVCloudDirectory() : cloud;
}

std::wstring PackWorkFolder() { return JoinPath(PackCloudFolder(), L"PPTTemp"); }
