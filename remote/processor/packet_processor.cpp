#include "remote/processor/phone_log.h"
#include "remote/processor/packet_processor.h"

#include <cstring>

#include "core/thread/singleton.h"
#include "platform/win/clock.h"
#include "remote/link/heartbeat_manager.h"
#include "remote/link/packet_framing.h"
#include "remote/packet/packet_reader.h"
#include "remote/packet/phone_packet.h"
#include "remote/packet/remote_packet.h"
#include "remote/packet/split_packet.h"
#include "remote/files/mobile_file_interrupt.h"
#include "remote/processor/phone_file_receiver.h"
#include "remote/users/mobile_user_registry.h"

namespace {

constexpr size_t kQueuedZeroBytes = 5;
// A connection's close, queued behind the packets it sent before it.
constexpr int kQueuedClose = -1;
constexpr uint32_t kMajorUsers = 1;
constexpr uint32_t kMajorHeartbeat = 7;

uint32_t WordAt(const uint8_t* data, size_t size, size_t index) {
  if ((index + 1) * 4 > size) {
    return 0;
  }
  uint32_t word = 0;
  std::memcpy(&word, data + index * 4, 4);
  return word;
}

bool IsLogon(const uint8_t* data, size_t size) {
  return WordAt(data, size, 1) == kMajorUsers && WordAt(data, size, 2) == 1;
}

void SendToConnection(const QueuedPacket& packet, const std::string& bytes) {
  SendToRemoteConnection(packet.connectionKind, packet.socket, reinterpret_cast<const uint8_t*>(bytes.data()),
                         bytes.size());
}

}  // namespace

CPacketProcessor* CPacketProcessor::GetInstance() { return orva::CSingleton<CPacketProcessor>::GetInstance(); }

CPacketProcessor::CPacketProcessor() {
  // The singletons the processing thread reaches are made first, so they go
  // after this one has joined it at exit.
  CHeartbeatManager::GetInstance();
  CMobileUserRegistry::GetInstance();
  CHandleRecvdSplitPacket::GetInstance();
  CMobileFileInterrupt::GetInstance();
  m_clock = [] { return GetTickCount(); };
  m_handlers[kMajorUsers] = [this](SPhonePacket& packet) { ProcessUserData(packet); };
  m_handlers[2] = [this](SPhonePacket& packet) { DispatchPPTPacket(packet); };
  m_handlers[3] = [](SPhonePacket&) {};  // the program's own pushes, echoed
  m_handlers[4] = [this](SPhonePacket& packet) { ProcessDownloadRequest(packet); };
  m_handlers[5] = [this](SPhonePacket& packet) { ProcessActionSyncData(packet); };
  m_handlers[6] = [this](SPhonePacket& packet) { ProcessFileTransferData(packet); };
  m_pptHandlers[1] = [this](SPhonePacket& packet) { PPTControl(packet); };
  m_pptHandlers[4] = [](SPhonePacket&) {};
  m_tools.AddHandlers(m_pptHandlers);
  m_images.AddHandlers(m_pptHandlers);
  m_handlers[8] = [](SPhonePacket& packet) {
    CMobileFileInterrupt::GetInstance()->HandlePacket(packet.sender, packet.data, packet.size);
  };
  m_pptHandlers[11] = [this](SPhonePacket& packet) { SubjectToolsControl(packet); };
  m_pptHandlers[12] = [this](SPhonePacket& packet) { InteractClassControl(packet); };
  m_pptHandlers[17] = [](SPhonePacket& packet) { CMobileFileInterrupt::GetInstance()->OnControllerOnline(packet.sender); };
  m_handlers[kMajorHeartbeat] = [this](SPhonePacket& packet) { ProcessHeartbeat(packet); };
  m_handlers[2048] = [](SPhonePacket&) {};
}

CPacketProcessor::~CPacketProcessor() { Stop(); }

void CPacketProcessor::SetMajorHandler(uint32_t major, MajorHandler handler) { m_handlers[major] = std::move(handler); }

void CPacketProcessor::Init() {
  if (m_thread.joinable()) {
    return;
  }
  {
    std::lock_guard lock(m_queueLock);
    m_stop = false;
    m_running = true;
  }
  CHeartbeatManager::GetInstance()->Start();
  m_thread = std::thread([this] { PacketLoop(); });
}

void CPacketProcessor::Stop() {
  {
    std::lock_guard lock(m_queueLock);
    m_stop = true;
    m_running = false;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) {
    m_thread.join();
  }
  std::deque<std::unique_ptr<QueuedPacket>> left;
  {
    std::lock_guard lock(m_queueLock);
    left.swap(m_queue);
  }
  // The packets left are dropped, but no close: what the phones that went hold is let go.
  for (const auto& packet : left) {
    if (packet->packetKind == kQueuedClose) HandleClose(packet->socket, packet->connectionKind);
  }
}

void CPacketProcessor::OnProcessPacket(PhoneSocket socket, int connectionKind, const uint8_t* packet) {
  const std::optional<SQueuedClass> kind = ClassifyQueuedPacket(packet);
  if (!kind) {
    return;
  }
  const size_t size = kind->kind == kPacketKindProto ? size_t(kind->length) + 4 : kind->length;
  if (kind->kind == kPacketKindBinary && !m_filter.IsAllowed(packet, size)) {
    PhoneLog(L"OnProcessPacket, recv ignore operation");
    return;
  }
  auto queued = std::make_unique<QueuedPacket>();
  queued->socket = socket;
  queued->connectionKind = connectionKind;
  queued->packetKind = kind->kind;
  queued->size = size;
  queued->data.assign(size + kQueuedZeroBytes, 0);
  std::memcpy(queued->data.data(), packet, size);
  {
    std::lock_guard lock(m_queueLock);
    m_queue.push_back(std::move(queued));
  }
  m_wake.notify_one();
}

void CPacketProcessor::RequestToolVisibilityPush() {
  {
    std::lock_guard lock(m_queueLock);
    m_toolVisibilityPending = true;
  }
  m_wake.notify_one();
}

void CPacketProcessor::PacketLoop() {
  for (;;) {
    std::deque<std::unique_ptr<QueuedPacket>> batch;
    bool pushToolVisibility = false;
    {
      std::unique_lock lock(m_queueLock);
      m_wake.wait(lock, [this] { return m_stop || !m_queue.empty() || m_toolVisibilityPending; });
      if (m_stop) {
        return;
      }
      batch.swap(m_queue);
      std::swap(pushToolVisibility, m_toolVisibilityPending);
    }
    if (pushToolVisibility) {
      PushToolVisibility(0);
    }
    for (const auto& packet : batch) {
      try {
        ProcessOnePacket(*packet);
      } catch (const std::exception& error) {
        const std::string what = error.what();
        PhoneLog(L"ProcessOnePacket, packet dropped: %s", std::wstring(what.begin(), what.end()).c_str());
      }
    }
  }
}

void CPacketProcessor::ProcessOnePacket(const QueuedPacket& packet) {
  switch (packet.packetKind) {
    case kPacketKindBinary:
      ProcessBinary(packet);
      break;
    case kPacketKindProto:
      ProcessEnvelope(packet);
      break;
    case kQueuedClose:
      HandleClose(packet.socket, packet.connectionKind);
      break;
    default:
      PhoneLog(L"ProcessOnePacket, recv unknown protocol packet, size=%u, major=%u, minor=%u",
              WordAt(packet.data.data(), packet.data.size(), 0), WordAt(packet.data.data(), packet.data.size(), 1),
              WordAt(packet.data.data(), packet.data.size(), 2));
      break;
  }
}

bool CPacketProcessor::Admits(const SPhonePacket& packet) const {
  if (m_sessions.IsAdmitted(packet.connectionKind, packet.socket) || IsLogon(packet.data, packet.size)) {
    return true;
  }
  PhoneLog(L"ProcessOnePacket, sock:%d not logged on, major=%u, minor=%u dropped", int(packet.socket),
          WordAt(packet.data, packet.size, 1), WordAt(packet.data, packet.size, 2));
  return false;
}

void CPacketProcessor::ProcessBinary(const QueuedPacket& queued) {
  SPhonePacket packet{queued.socket, queued.connectionKind, kPacketKindBinary, 0, 0, queued.data.data(), queued.size};
  if (!Admits(packet)) {
    return;
  }
  // A sender may have found the connection gone and reset its user while
  // these packets still waited: they stay the phone's, so that what they
  // start goes with its close instead of being held under no phone at all.
  if (auto user = CMobileUserRegistry::GetInstance()->FindBySocket(queued.socket)) {
    packet.sender = user->userId;
  } else if (auto phone = m_sessions.Phone(queued.connectionKind, queued.socket)) {
    packet.sender = *phone;
  }
  DispatchBinaryPacket(packet);
}

bool CPacketProcessor::HandledAsCloudFileCommand(const QueuedPacket& packet, const tagProtoRecvNodeInfo& record,
                                                 const std::string& commonData) {
  PhoneLog(L"============proto packet");
  try {
    m_commands->Notify(record.CommandId,
                       {packet.socket, packet.connectionKind, record.ControllerId, record.ControllerType, record.SeqId},
                       commonData);
  } catch (const cmds::ParseException&) {
    return false;
  } catch (const std::exception&) {
    PhoneLog(L"cloud-file command of phone %u dropped", record.ControllerId);
    return true;
  }
  const std::string ack = BuildTransferAck(record);
  CRemotePacket target;
  target.SetTargetUid(record.ControllerId);
  SendProtoPacketToUsers(target, reinterpret_cast<const uint8_t*>(ack.data()), ack.size());
  return true;
}

bool CPacketProcessor::EnvelopeAllowed(const QueuedPacket& packet, const tagProtoRecvNodeInfo& record,
                                       bool admitted) const {
  const std::optional<uint32_t> bound = m_sessions.BoundController(packet.connectionKind, packet.socket);
  if (bound && *bound != record.ControllerId) {
    PhoneLog(L"ProcessOnePacket, sock:%d is phone %u, envelope of %u dropped", int(packet.socket), *bound,
            record.ControllerId);
    return false;
  }
  if (!admitted && record.CommandId != kCmdRegister && record.CommandId != kCmdPhoneTransfer) {
    PhoneLog(L"ProcessOnePacket, sock:%d not logged on, command %u dropped", int(packet.socket), record.CommandId);
    return false;
  }
  return true;
}

bool CPacketProcessor::AnswerRegister(const QueuedPacket& packet, const tagProtoRecvNodeInfo& record,
                                      const std::string& secureCode) {
  const bool accepted = ConnectionCodeAccepted(secureCode);
  SendToConnection(packet, BuildRegisterResult(record, accepted));
  if (!accepted) {
    PhoneLog(L"register refused, sock:%d, phone %u", int(packet.socket), record.ControllerId);
    CloseRemoteConnection(packet.connectionKind, packet.socket);
    return false;
  }
  m_sessions.Admit(packet.connectionKind, packet.socket, record.ControllerId);
  return true;
}

// A phone leaving (status 1) takes only its own registration with it.
void CPacketProcessor::UnregisterOwnUser(const QueuedPacket& packet, uint32_t uid) {
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  std::optional<CMobileUser> user = registry->Find(uid);
  if (user && user->socket == packet.socket && user->connectionKind == packet.connectionKind) {
    registry->Unregister(uid);
  }
}

std::optional<std::vector<uint8_t>> CPacketProcessor::CarriedPacket(const QueuedPacket& packet,
                                                                    const tagProtoRecvNodeInfo& record,
                                                                    const std::string& payload, bool admitted) {
  std::vector<uint8_t> carried(payload.begin(), payload.end());
  // Before logon a transfer may carry the logon alone, in one piece.
  if (!admitted && (record.multiPacket || !IsLogon(carried.data(), carried.size()))) {
    PhoneLog(L"ProcessOnePacket, sock:%d not logged on, transfer dropped", int(packet.socket));
    return std::nullopt;
  }
  SendToConnection(packet, BuildTransferAck(record));
  if (!record.multiPacket) {
    return carried;
  }
  CHandleRecvdSplitPacket* store = CHandleRecvdSplitPacket::GetInstance();
  const SSplitPart part{record.ControllerId, carried.data(),   carried.size(), record.packetCount,
                        record.packetIndex,  record.packetCrc, record.timeStamp};
  return store->AddPart(part) ? store->Assemble() : std::nullopt;
}

void CPacketProcessor::ProcessEnvelope(const QueuedPacket& packet) {
  std::string commonData;
  std::optional<tagProtoRecvNodeInfo> record = ParseCommonProtocol(packet.data.data() + 4, packet.size - 4, commonData);
  if (!record || record->ControllerId == 0) {
    PhoneLog(L"ProcessOnePacket, sock:%d, envelope of %u bytes %s, dropped", int(packet.socket), unsigned(packet.size),
            record ? L"without a controller id" : L"does not parse");
    return;
  }
  const bool admitted = m_sessions.IsAdmitted(packet.connectionKind, packet.socket);
  if (!EnvelopeAllowed(packet, *record, admitted) ||
      (admitted && record->CommandId == kCmdPhoneTransfer && HandledAsCloudFileCommand(packet, *record, commonData))) {
    return;
  }
  SCommonHandling handling = HandleCommonProtocol(commonData, *record);
  if (handling.secureCode && !AnswerRegister(packet, *record, *handling.secureCode)) {
    return;
  }
  if (handling.handled) {
    if (!handling.reply.empty()) SendToConnection(packet, handling.reply);
    return;
  }
  if (handling.unregisterUid) {
    UnregisterOwnUser(packet, *handling.unregisterUid);
  }
  if (record->CommandId != kCmdPhoneTransfer) {
    return;
  }
  std::optional<std::vector<uint8_t>> carried = CarriedPacket(packet, *record, handling.payload, admitted);
  if (!carried) {
    return;
  }
  if (!m_filter.IsAllowed(carried->data(), carried->size())) {
    PhoneLog(L"OnProcessPacket, recv ignore operation");
    return;
  }
  SPhonePacket binary{packet.socket,         packet.connectionKind, kPacketKindProto, record->ControllerId,
                      record->ControllerType, carried->data(),       carried->size()};
  DispatchBinaryPacket(binary);
}

void CPacketProcessor::DispatchBinaryPacket(SPhonePacket& packet) {
  if (packet.data == nullptr || packet.size < kMinPacketLook) {
    return;
  }
  const uint32_t major = WordAt(packet.data, packet.size, 1);
  // The phone was heard when its packet was taken, not once its handler (which may wait on a send) returned;
  // the sender is known only then, as a logon names it.
  CHeartbeatManager* heartbeat = CHeartbeatManager::GetInstance();
  const uint64_t heard = heartbeat->Now();
  auto handler = m_handlers.find(major);
  if (handler == m_handlers.end()) {
    PhoneLog(L"Recieve a unrecognize package! majortype:%d", int(major));
  } else {
    handler->second(packet);
  }
  if (major != kMajorHeartbeat) {
    heartbeat->SetLastTick(packet.sender, heard);
  }
}

void CPacketProcessor::ProcessHeartbeat(SPhonePacket& packet) {
  CHeartbeatManager* heartbeat = CHeartbeatManager::GetInstance();
  CPacketReader reader(packet.data, packet.size);
  switch (reader.Minor()) {
    case 2:
      heartbeat->SetLastTick(packet.sender, heartbeat->Now());
      break;
    case 4: {
      const int32_t first = reader.ReadInt();
      const int32_t second = reader.ReadInt();
      heartbeat->Register(first, second, packet.sender);
      break;
    }
    default:
      break;
  }
}

// Queued, so the close is handled after every packet the connection sent
// before it (a file start the queue still held opens its receive first and is
// let go with the rest), and in turn with the logons of other connections.
void CPacketProcessor::OnClientClosed(PhoneSocket socket, int connectionKind) {
  bool queued = false;
  {
    std::lock_guard lock(m_queueLock);
    if (m_running) {
      auto closed = std::make_unique<QueuedPacket>();
      closed->socket = socket;
      closed->connectionKind = connectionKind;
      closed->packetKind = kQueuedClose;
      m_queue.push_back(std::move(closed));
      queued = true;
    }
  }
  if (queued) {
    m_wake.notify_one();
  } else {
    HandleClose(socket, connectionKind);
  }
}

// The phone is known by the uid it logged on under over this connection, not
// by the registry: a sender that found the connection gone before this close
// has already reset the user there, and the phone's receives must go and the
// others be told all the same. A phone that has logged on again over another
// connection keeps what it holds. The first phone in use leaving is told to
// nobody and stays registered, as it would have been first had no sender
// reset it.
void CPacketProcessor::HandleClose(PhoneSocket socket, int connectionKind) {
  const std::optional<uint32_t> phone = m_sessions.Forget(connectionKind, socket);
  if (!phone) {
    return;
  }
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  const std::optional<CMobileUser> closed = registry->Find(*phone);
  if (closed && closed->inUse && (closed->socket != socket || closed->connectionKind != connectionKind)) {
    return;
  }
  if (IPhoneFileReceiver* receiver = GetPhoneFileReceiver()) {
    receiver->ReleasePhone(*phone);
  }
  CHeartbeatManager::GetInstance()->MarkClosed(*phone);
  std::optional<CMobileUser> first = registry->FindFirstInUse();
  if (!first || first->userId >= *phone || !registry->IsConnected(first->userId)) {
    return;
  }
  CRemotePacket notice;
  const std::vector<uint8_t> bytes = BuildPhonePacket(1, 4, kNoSubType, {int32_t(*phone)});
  SendPacketToUsers(notice, bytes.data(), bytes.size());
  registry->Unregister(*phone);
}
