#include "remote/packet/common_protocol.h"

#include <atomic>

#include "core/log/log.h"
#include "net/proto_parse.h"
#include "net/proto/ControllerRegisterModule.pb.h"
#include "net/proto/ControllerStatusModule.pb.h"
#include "net/proto/ControllerTransferModule.pb.h"
#include "net/proto/PavletTransferModule.pb.h"
#include "net/proto/PavletUnRegisterResultModule.pb.h"
#include "net/proto/ProtocolModule.pb.h"
#include "remote/link/packet_framing.h"
#include "remote/users/mobile_user_registry.h"

namespace {

// Field 15 is in no message of the schema: receivers skip it as unknown.
constexpr char kPaddingField[] = {0x78, 0x00};

std::atomic<uint32_t> g_presentationId{0};
std::atomic<uint32_t> g_processSequence{1};

std::string Serialise(const CommonProtocol& envelope) {
  std::string bytes = envelope.SerializeAsString();
  while (ProtoLengthMisframes(bytes.size())) {
    bytes.append(kPaddingField, sizeof kPaddingField);
  }
  return bytes;
}

CommonProtocol Envelope(uint32_t command, uint32_t sequence, uint32_t controllerType, uint32_t controllerId) {
  CommonProtocol envelope;
  auto* header = envelope.mutable_commheader();
  header->set_commandid(command);
  header->set_seqid(sequence);
  header->set_version(1);
  auto* ppt = envelope.mutable_pptheader();
  ppt->set_pavlettype(2);
  ppt->set_pavletid(g_presentationId.load());
  ppt->set_controllertype(controllerType);
  ppt->set_controllerid(controllerId);
  return envelope;
}

uint32_t PhoneSequence(uint32_t controllerId, bool advanceProcessCounter) {
  if (auto sequence = CMobileUserRegistry::GetInstance()->NextSequence(controllerId)) {
    return *sequence;
  }
  return advanceProcessCounter ? g_processSequence.fetch_add(1) : g_processSequence.load();
}

}  // namespace

void SetEnvelopePresentationId(uint32_t id) { g_presentationId = id; }
uint32_t EnvelopePresentationId() { return g_presentationId.load(); }

std::optional<tagProtoRecvNodeInfo> ParseCommonProtocol(const uint8_t* bytes, size_t length, std::string& commonData) {
  CommonProtocol envelope;
  if (!ParseQuietly(envelope, bytes, length)) {
    return std::nullopt;
  }
  tagProtoRecvNodeInfo record;
  record.CommandId = envelope.commheader().commandid();
  record.SeqId = envelope.commheader().seqid();
  record.PavletId = envelope.pptheader().pavletid();
  record.PavletType = envelope.pptheader().pavlettype();
  record.ControllerId = envelope.pptheader().controllerid();
  record.ControllerType = envelope.pptheader().controllertype();
  commonData = envelope.commondata();
  return record;
}

SCommonHandling HandleCommonProtocol(const std::string& commonData, tagProtoRecvNodeInfo& record) {
  SCommonHandling result;
  switch (record.CommandId) {
    case kCmdRegister: {
      ControllerRegister request;
      ParseQuietly(request, commonData);
      result.secureCode = request.securecode();
      result.handled = true;
      break;
    }
    case kCmdUnregisterResult: {
      PavletUnRegisterResult answer;
      ParseQuietly(answer, commonData);
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"=====register result:%d", int(answer.resultcode()));
      result.handled = true;
      break;
    }
    case kCmdLogoffResult:
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"=====logoff result:%s",
               std::wstring(commonData.begin(), commonData.end()).c_str());
      result.handled = true;
      break;
    case kCmdPhoneTransfer: {
      ControllerTransfer transfer;
      ParseQuietly(transfer, commonData);
      result.payload = transfer.transferdata();
      record.multiPacket = transfer.ismultipacket() != 0;
      record.packetCount = transfer.packetcount();
      record.packetIndex = transfer.packetindex();
      record.packetCrc = transfer.datacrc();
      record.timeStamp = transfer.timestamp();
      break;
    }
    case kCmdStatus: {
      ControllerStatus status;
      ParseQuietly(status, commonData);
      if (status.statuscode() == 1) {
        result.unregisterUid = record.ControllerId;
      }
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"=====Controller status:%d", int(status.statuscode()));
      break;
    }
    case kCmdProgramTransfer | kReplyBit:
      result.handled = true;
      break;
    default:
      break;
  }
  return result;
}

std::string BuildRegisterResult(const tagProtoRecvNodeInfo& record, bool accepted) {
  CommonProtocol envelope =
      Envelope(kCmdRegisterResult, g_processSequence.fetch_add(1), record.ControllerType, record.ControllerId);
  ControllerRegisterResult result;
  result.set_resultcode(accepted ? 1 : 0);
  envelope.set_commondata(result.SerializeAsString());
  return Serialise(envelope);
}

std::string BuildTransferAck(const tagProtoRecvNodeInfo& record) {
  CommonProtocol envelope =
      Envelope(kCmdPhoneTransfer | kReplyBit, record.SeqId, record.ControllerType, record.ControllerId);
  ControllerTransferAck ack;
  ack.set_errorcode(1);
  envelope.set_commondata(ack.SerializeAsString());
  return Serialise(envelope);
}

std::string BuildTransferPacket(const SPhoneAddress& phone, const uint8_t* data, size_t length,
                                const SSplitFields* split) {
  CommonProtocol envelope = Envelope(kCmdProgramTransfer, PhoneSequence(phone.controllerId, false),
                                     phone.controllerType, phone.controllerId);
  PavletTransfer transfer;
  transfer.set_encrypt(1);
  transfer.set_transferdata(data, length);
  transfer.set_isprotodata(0);
  if (split != nullptr) {
    transfer.set_ismultipacket(split->multiPacket);
    transfer.set_packetcount(split->packetCount);
    transfer.set_packetindex(split->packetIndex);
    transfer.set_datacrc(split->packetCrc);
    transfer.set_timestamp(split->timeStamp);
  }
  envelope.set_commondata(transfer.SerializeAsString());
  return Serialise(envelope);
}

std::string BuildProtoTransferPacket(const SPhoneAddress& phone, const std::string& message) {
  CommonProtocol envelope = Envelope(kCmdProgramTransfer, PhoneSequence(phone.controllerId, true),
                                     phone.controllerType, phone.controllerId);
  PavletTransfer transfer;
  transfer.set_encrypt(1);
  transfer.set_transferdata(message);
  transfer.set_isprotodata(1);
  transfer.set_protodatatype(1);
  envelope.set_commondata(transfer.SerializeAsString());
  return Serialise(envelope);
}

std::string BuildEnvelope(const SPhoneAddress& phone, uint32_t command, const std::string& commonData) {
  CommonProtocol envelope =
      Envelope(command, PhoneSequence(phone.controllerId, true), phone.controllerType, phone.controllerId);
  envelope.set_commondata(commonData);
  return Serialise(envelope);
}

std::string BuildHeartbeatPacket() { return Serialise(Envelope(kCmdHeartbeat, g_processSequence.fetch_add(1), 1, 1)); }

bool IsHeartbeatPacket(const uint8_t* bytes, size_t length) {
  std::string data;
  auto record = ParseCommonProtocol(bytes, length, data);
  return record && record->CommandId == kCmdHeartbeat;
}
