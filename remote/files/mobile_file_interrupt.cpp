#include "remote/files/mobile_file_interrupt.h"

#include <cstring>

#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/thread/singleton.h"
#include "core/text/string_convert.h"
#include "remote/files/file_recv_continuingly_task.h"
#include "remote/files/mapped_file.h"
#include "remote/files/phone_file_transfer_manager.h"
#include "remote/files/recv_file_path.h"
#include "remote/packet/packet_reader.h"
#include "remote/packet/phone_packet.h"
#include "remote/packet/remote_packet.h"

namespace {

constexpr uint32_t kMajorInterrupt = 8;
enum : uint32_t { kMinorStart = 1, kMinorEnd, kMinorData, kMinorCancel, kMinorExists, kMinorAnswer, kMinorUnfinished };

void SendToPhone(uint32_t uid, const std::vector<uint8_t>& packet) {
  CRemotePacket target;
  target.SetTargetUid(uid);
  SendPacketToUsers(target, packet.data(), packet.size());
}

struct SFileState {
  int state = kFileStateAbsent;
  uint32_t crc = 0;
  int32_t position = 0;
};

// What the partial file's own header says, when the file has no record.
SFileState PartialFileState(const std::wstring& partialPath) {
  CMappedFile file;
  if (!file.OpenForRead(partialPath) || file.Size() < kPartialHeaderBytes) {
    return {kFileStatePartial, 0, 0};
  }
  SPartialHeader header;
  std::memcpy(&header, file.Data(), sizeof header);
  if (header.totalSize != 0 && header.type == 0 && header.extension == 0 && header.lastOffset < header.totalSize) {
    return {kFileStatePartial, header.crc, int32_t(header.lastOffset)};
  }
  return {};
}

}  // namespace

// The program's own is made after the transfer it serves, so it goes first at exit.
CMobileFileInterrupt::CMobileFileInterrupt() : CMobileFileInterrupt(*GetPhoneFileTransfer()) {}

CMobileFileInterrupt::CMobileFileInterrupt(CPhoneFileTransferManager& manager) : m_manager(manager) {}

CMobileFileInterrupt* CMobileFileInterrupt::GetInstance() { return orva::CSingleton<CMobileFileInterrupt>::GetInstance(); }

void CMobileFileInterrupt::HandlePacket(uint32_t uid, const uint8_t* packet, size_t received) {
  CPacketReader reader(packet, received);
  switch (reader.Minor()) {
    case kMinorStart:
      return OnStart(uid, reader);
    case kMinorEnd:
      return OnEnd(uid, reader);
    case kMinorData:
      return OnData(uid, reader);
    case kMinorCancel:
      return OnCancel(uid, reader);
    case kMinorExists:
      return OnExists(uid, reader);
    default:
      return;
  }
}

void CMobileFileInterrupt::OnStart(uint32_t uid, CPacketReader& reader) {
  const uint32_t size = uint32_t(reader.ReadInt());
  const uint32_t crc = uint32_t(reader.ReadInt());
  const int32_t type = reader.ReadInt();
  reader.ReadInt();  // the phone's resume position: the partial file keeps its own
  const std::wstring name = reader.ReadText();
  const std::wstring extra = reader.ReadText();
  const std::wstring path = GetRecvFilePath(name, L"TFC_TRANSFER_FILE_START");
  if (path.empty()) {
    return;
  }
  auto it = m_records.find(name);
  if (it != m_records.end() && it->second.uid != uid) {
    return;
  }
  const bool fresh = it == m_records.end();
  if (fresh) {
    m_records[name] = {size, crc, uid, type, 0, extra};
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"TFC_TRANSFER_FILE_START filename=%s", name.c_str());
  }
  std::wstring unused;
  m_manager.RecvFileContinuingly(uid, path, unused, size, crc, kRecvStepStart, 0, nullptr, 0);
  // A start the manager refused (a bad size, a file it cannot make, too many
  // open) leaves nothing to resume, so the phone is not told of it later; the
  // phone's own cancel, sent back, names the transfer that will not be taken.
  if (m_manager.HasContinuingTask(uid, crc)) {
    return;
  }
  if (fresh) {
    m_records.erase(name);
  }
  SendToPhone(uid, BuildPhonePacket(kMajorInterrupt, kMinorCancel, kNoSubType, {int32_t(crc)}));
}

void CMobileFileInterrupt::OnData(uint32_t uid, CPacketReader& reader) {
  const uint32_t crc = uint32_t(reader.ReadInt());
  const uint32_t position = uint32_t(reader.ReadInt());
  const size_t length = reader.Remaining();
  std::wstring unused;
  if (!m_manager.RecvFileContinuingly(uid, {}, unused, 0, crc, kRecvStepData, position, reader.Current(), length)) {
    return;
  }
  for (auto& [name, record] : m_records) {
    if (record.crc == crc && record.uid == uid) {
      record.received = int32_t(position + length);
      break;
    }
  }
}

std::optional<int32_t> CMobileFileInterrupt::RemoveRecord(uint32_t uid, uint32_t crc) {
  for (auto it = m_records.begin(); it != m_records.end(); ++it) {
    if (it->second.crc == crc && it->second.uid == uid) {
      const int32_t type = it->second.fileType;
      m_records.erase(it);
      return type;
    }
  }
  return std::nullopt;
}

void CMobileFileInterrupt::OnEnd(uint32_t uid, CPacketReader& reader) {
  const uint32_t crc = uint32_t(reader.ReadInt());
  std::wstring finalPath;
  bool complete = false;
  if (m_manager.HasContinuingTask(uid, crc)) {
    complete = m_manager.RecvFileContinuingly(uid, {}, finalPath, 0, crc, kRecvStepFinish, 0, nullptr, 0);
  }
  const auto type = RemoveRecord(uid, crc);
  if (!complete) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"TFC_TRANSFER_FILE_END, not complete, crc=%u", crc);
    return;
  }
  if (type != kFileTypeHandedOn || !m_pendingPath) {
    return;
  }
  if (const auto destination = m_pendingPath()) {
    CopyFileTo(finalPath, *destination, false);
  }
}

void CMobileFileInterrupt::OnCancel(uint32_t uid, CPacketReader& reader) {
  const uint32_t crc = uint32_t(reader.ReadInt());
  if (!RemoveRecord(uid, crc)) {
    return;
  }
  if (!m_manager.DiscardContinuingTask(uid, crc)) {
    m_manager.CancelTransferOf(uid, crc);
  }
}

void CMobileFileInterrupt::OnExists(uint32_t uid, CPacketReader& reader) {
  const uint32_t crc = uint32_t(reader.ReadInt());
  const std::wstring name = reader.ReadText();
  const std::wstring path = GetRecvFilePath(name, L"TransferFileCheckExistsContin");
  if (path.empty()) {
    return;
  }
  const std::wstring partialPath = path + L".tmp";
  const bool complete = FileExists(path);
  SFileState answer;
  auto it = m_records.find(name);
  if (complete) {
    answer.state = CheckFileCrc(path, crc) ? kFileStateComplete : kFileStateAbsent;
  } else if (it != m_records.end() && it->second.uid != uid) {
    answer.state = kFileStateComplete;
  } else if (it != m_records.end()) {
    if (FileExists(partialPath)) {
      answer = {kFileStatePartial, it->second.crc, it->second.received};
    }
  } else if (FileExists(partialPath)) {
    answer = PartialFileState(partialPath);
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"TransferFileCheckExistsContin, exist=%d, crc=%u, pos=%d, file=%s",
           answer.state, answer.crc, answer.position, path.c_str());
  SendToPhone(uid, BuildPhonePacket(kMajorInterrupt, kMinorAnswer, kNoSubType,
                                    {int32_t(answer.state), int32_t(answer.crc), answer.position, WideToUtf8(name)}));
}

void CMobileFileInterrupt::OnControllerOnline(uint32_t uid) {
  int sent = 0;
  for (const auto& [name, record] : m_records) {
    if (record.uid != uid) {
      continue;
    }
    SendToPhone(uid, BuildPhonePacket(kMajorInterrupt, kMinorUnfinished, kNoSubType,
                                      {int32_t(record.totalSize), int32_t(record.crc), record.fileType,
                                       record.received, WideToUtf8(name), WideToUtf8(record.extra)}));
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
             L"ControllerOnline, file interrupt, size=%u, crc=%u, type=%u, pos=%u, file=%s", record.totalSize,
             record.crc, unsigned(record.fileType), unsigned(record.received), name.c_str());
    ++sent;
  }
  if (sent >= 2) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"file interrupt error, cnt=%d", sent);
  }
}
