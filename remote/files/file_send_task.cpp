#include "remote/files/file_send_task.h"

#include <array>
#include <cstring>
#include <span>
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
constexpr size_t kChunksPerWrite = 64;
constexpr size_t kRelayChunksPerWrite = 10;
// How long one look for room may block; the stall clock is read between looks.
constexpr std::chrono::milliseconds kRoomPatience{5};

void PutWord(std::vector<uint8_t>& out, uint32_t word) {
  const size_t at = out.size();
  out.resize(at + 4);
  std::memcpy(out.data() + at, &word, 4);
}

void AppendPart(std::vector<uint8_t>& out, uint32_t minor, std::initializer_list<uint32_t> words, const uint8_t* bytes,
                size_t size) {
  const size_t start = out.size();
  PutWord(out, 0);
  PutWord(out, kMajorFile);
  PutWord(out, minor);
  for (uint32_t word : words) PutWord(out, word);
  out.insert(out.end(), bytes, bytes + size);
  const uint32_t length = uint32_t(out.size() - start);
  std::memcpy(out.data() + start, &length, 4);
}

}  // namespace

bool CFileSendTask::Batched() const { return protocol == kProtocolBinary && connection != kNoPhoneSocket; }

bool CFileSendTask::Deliver(const std::vector<uint8_t>& packets) const {
  if (Batched()) {
    return SendToRemoteConnection(connectionKind, connection, packets.data(), packets.size());
  }
  CRemotePacket target;
  if (connection != kNoPhoneSocket) {
    target.filter = ERemoteFilter::kOnlySocket;
    target.targetConnection = connection;
  }
  return SendPacketToUsers(target, packets.data(), packets.size());
}

bool CFileSendTask::DeliverParts(PacketParts parts) const {
  if (Batched()) {
    return SendPartsToRemoteConnection(connectionKind, connection, parts);
  }
  std::vector<uint8_t> packets;
  for (const auto& part : parts) packets.insert(packets.end(), part.begin(), part.end());
  return Deliver(packets);
}

bool CFileSendTask::SendPart(uint32_t minor, std::initializer_list<uint32_t> words, const uint8_t* bytes,
                             size_t size) const {
  std::vector<uint8_t> packet;
  AppendPart(packet, minor, words, bytes, size);
  return Deliver(packet);
}

bool CFileSendTask::SendChunks(const SSendPacing& pacing) {
  // A binary phone takes several whole chunk packets in one write (a relay
  // write holds at most ten, in its 9216 bytes); a protobuf phone needs an
  // envelope around each.
  const size_t perWrite = !Batched() ? 1 : connectionKind == kConnectionKindRelay ? kRelayChunksPerWrite
                                                                                  : kChunksPerWrite;
  const uint32_t size = m_file.Size();
  // Each chunk is its header and its bytes where they lie in the mapping, handed
  // to the transport together, so the file is never copied on its way.
  std::vector<std::array<uint32_t, 4>> headers(perWrite);
  std::vector<std::span<const uint8_t>> parts;
  parts.reserve(2 * perWrite);
  for (uint32_t offset = 0; offset < size;) {
    if (m_cancelled || !WaitForRoom(pacing)) {
      return false;
    }
    parts.clear();
    for (size_t n = 0; n < perWrite && offset < size; ++n) {
      const uint32_t chunk = std::min(kFileChunkBytes, size - offset);
      headers[n] = {uint32_t(sizeof headers[n]) + chunk, kMajorFile, kMinorData, crc};
      parts.emplace_back(reinterpret_cast<const uint8_t*>(headers[n].data()), sizeof headers[n]);
      parts.emplace_back(m_file.Data() + offset, chunk);
      offset += chunk;
    }
    if (!DeliverParts(parts)) {
      return false;
    }
  }
  return true;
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
    // Down to half the room before sending on, so that the sender wakes once for many writes the
    // transport finished rather than once for each.
    RemoteConnectionWaitForSendRoom(connectionKind, connection, pacing.roomBytes / 2, kRoomPatience);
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
  file.MapAllPagesNow();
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
  if (!sent || !SendChunks(pacing)) {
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
