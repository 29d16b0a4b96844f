/*
 * Searches the record of announced transfers and opens a received presentation by posting its path
 * on the event bus, so the opening itself happens with the event's receiver and its outcome is not
 * known here.
 */
#include "remote/processor/phone_log.h"
#include "remote/processor/received_files.h"

#include <filesystem>
#include <memory>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/hash/crc32.h"
#include "core/stream/byte_stream.h"
#include "core/text/program_paths.h"
#include "ppt/controller/host_windows.h"
#include "remote/files/recv_file_path.h"

namespace {

constexpr int32_t kOpenReceivedPresentation = 38;
constexpr int kOpenStreamBytes = 256;

}  // namespace

std::optional<std::wstring> CStartedFiles::RemoveByCrc(uint32_t crc) {
  for (auto it = m_files.begin(); it != m_files.end(); ++it) {
    if (it->second == crc) {
      // Copied before the erase, which destroys the entry and its key.
      std::wstring name = it->first;
      m_files.erase(it);
      return name;
    }
  }
  return std::nullopt;
}

std::optional<uint32_t> CStartedFiles::Find(const std::wstring& name) const {
  auto it = m_files.find(name);
  return it == m_files.end() ? std::nullopt : std::optional(it->second);
}

void OpenPhonePresentation(const std::wstring& name, const CStartedFiles& started) {
  if (IsSlideShowWindowValid()) {
    PhoneLog(L"Recv PPTControl Action When PPT Playing, cmd is %d", 24);
    return;
  }
  const std::wstring path = GetRecvFilePath(name, L"PPTCTL_OPEN");
  if (path.empty()) {
    PhoneLog(L"PPTCTL_OPEN file not found, filename=%s", name.c_str());
    return;
  }
  const std::optional<uint32_t> announced = started.Find(name);
  if (announced && GetFileCrc32(path) == *announced) {
    return;
  }
  std::error_code error;
  // The overload with an error code does not throw; a path that cannot be examined counts as
  // missing.
  if (!std::filesystem::is_regular_file(ToFsPath(path), error)) {
    PhoneLog(L"PPTCTL_OPEN file not found, filename=%s", name.c_str());
    return;
  }
  PhoneLog(L"PPTCTL_OPEN filename=%s", name.c_str());
  auto stream = std::make_unique<CByteStream>(kOpenStreamBytes);
  // The receiver must read in this order: the command number, then the path. The stream is moved
  // into the post, so it must not be used afterwards.
  stream->WriteInt(kOpenReceivedPresentation);
  stream->WriteWString(path);
  BroadcastPostedStream(event_id::kControlCommandFinished, std::move(stream));
}
