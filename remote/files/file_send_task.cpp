#include "remote/files/file_send_task.h"

#include <cstring>
#include <thread>
#include <vector>

#include "core/files/file_helpers.h"
#include "core/hash/crc32.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "remote/packet/remote_packet.h"

namespace {

constexpr uint32_t kMajorFile = 6;
constexpr uint32_t kMinorStart = 1;
constexpr uint32_t kMinorEnd = 2;
constexpr uint32_t kMinorData = 3;

void PutWord(std::vector<uint8_t>& out, uint32_t word) {
  const size_t at = out.size();
  out.resize(at + 4);
  std::memcpy(out.data() + at, &word, 4);
}

}  // namespace

bool CFileSendTask::SendPart(uint32_t minor, std::initializer_list<uint32_t> words, const uint8_t* bytes,
                             size_t size) const {
  std::vector<uint8_t> packet;
  packet.reserve(12 + 4 * words.size() + size);
  PutWord(packet, 0);
  PutWord(packet, kMajorFile);
  PutWord(packet, minor);
  for (uint32_t word : words) PutWord(packet, word);
  packet.insert(packet.end(), bytes, bytes + size);
  const uint32_t length = uint32_t(packet.size());
  std::memcpy(packet.data(), &length, 4);

  CRemotePacket target;
  if (connection != kNoPhoneSocket) {
    target.filter = ERemoteFilter::kOnlySocket;
    target.targetConnection = connection;
  }
  return SendPacketToUsers(target, packet.data(), packet.size());
}

bool CFileSendTask::WaitForRoom(const SSendPacing& pacing) const {
  if (connection == kNoPhoneSocket) {
    return true;
  }
  size_t pending = RemoteConnectionPendingBytes(connectionKind, connection);
  auto lastProgress = pacing.clock();
  while (pending > pacing.roomBytes) {
    if (!RemoteConnectionHasClient(connectionKind, connection)) {
      return false;
    }
    if (pacing.clock() - lastProgress >= pacing.stallTimeout) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CFileSendTask, phone %d takes nothing, file:%s",
               int(connection), path.c_str());
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const size_t now = RemoteConnectionPendingBytes(connectionKind, connection);
    if (now < pending) {
      lastProgress = pacing.clock();
    }
    pending = now;
  }
  return true;
}

bool CFileSendTask::Open() {
  CMappedFile& file = m_file;
  if (!file.OpenForRead(path)) {
    if (file.FailedStep() == CMappedFile::EStep::kOpen) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CFileSendTask::Start failed, err=%u, file:%s",
               unsigned(file.Error()), path.c_str());
    } else if (file.FailedStep() == CMappedFile::EStep::kMapping) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CFileSendTask::Start, CreateFileMapping failed");
    } else if (file.FailedStep() == CMappedFile::EStep::kView) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CFileSendTask::Start, MapViewOfFile failed");
    }
    return false;
  }
  crc = Crc32(file.Data(), file.Size());
  return true;
}

bool CFileSendTask::Send(const SSendPacing& pacing) {
  const CMappedFile& file = m_file;
  if (!file.IsOpen()) {
    return false;
  }
  const std::wstring name = GetFileNameFromPath(path).substr(0, kMaxTransferPath);
  const uint32_t size = file.Size();
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
           L"CFileSendTask::Start-begin, file=%s, size=%u, crc=%u, type=%d, id=%d", path.c_str(), size, crc,
           fileType, fileId);

  std::string utf8 = WideToUtf8(name);
  if (!utf8.empty()) {
    utf8.push_back('\0');
  }
  bool sent = SendPart(kMinorStart, {size, crc, uint32_t(fileType), uint32_t(fileId)},
                       reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size());
  for (uint32_t offset = 0; sent && offset < size; offset += kFileChunkBytes) {
    const uint32_t chunk = std::min(kFileChunkBytes, size - offset);
    sent = !m_cancelled && WaitForRoom(pacing) && SendPart(kMinorData, {crc}, file.Data() + offset, chunk);
  }
  if (!sent) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CFileSendTask::Start, phone %d lost, file=%s",
             int(connection), path.c_str());
    return false;
  }
  sent = SendPart(kMinorEnd, {crc, uint32_t(fileId)}, nullptr, 0);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
           L"CFileSendTask::Start-finish, file=%s, size=%u, crc=%u, type=%d, id=%d", path.c_str(), size, crc,
           fileType, fileId);
  m_file.Close();
  return sent;
}
