#include "remote/files/phone_cloud_file_link.h"

#include "remote/info/ppt_info_sender.h"
#include "remote/packet/common_protocol.h"
#include "remote/packet/remote_packet.h"
#include "remote/processor/packet_processor.h"
#include "remote/users/mobile_user_registry.h"

void CPhoneCloudFileLink::SendToPhone(uint32_t userId, uint32_t commandId, const std::string& commonData) {
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  for (const auto& [uid, user] : registry->TakeSnapshot()) {
    if ((userId != 0 && uid != userId) || user.protocol != kProtocolProto || !registry->IsConnected(uid)) continue;
    const std::string envelope = BuildEnvelope({uid, uint32_t(user.controllerType)}, commandId, commonData);
    CRemotePacket target;
    target.SetTargetUid(uid);
    SendProtoPacketToUsers(target, reinterpret_cast<const uint8_t*>(envelope.data()), envelope.size());
  }
}

void CPhoneCloudFileLink::OnCloudFileReceived(const std::string& fileName, const std::string& randomId,
                                              uint32_t fileType) {
  OpenPhoneFile(fileName, randomId, CPacketProcessor::GetInstance(), int(fileType), 0);
}

std::wstring CPhoneCloudFileLink::GetSlideImagePath(uint32_t fileType, uint32_t index) {
  return GetPPTInfoSender()->GetSlideImagePath(int(fileType), int(index));
}
