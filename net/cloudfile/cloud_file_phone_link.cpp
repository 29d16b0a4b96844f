#include "net/cloudfile/cloud_file_phone_link.h"

#include <atomic>

#include "core/text/program_paths.h"
#include "net/proto/PavletCSFileTransferModule.pb.h"
#include "net/proto/PavletTransferModule.pb.h"

namespace {

class CNoPhoneLink : public ICloudFilePhoneLink {
 public:
  void SendToPhone(uint32_t, uint32_t, const std::string&) override {}
  void OnCloudFileReceived(const std::string&, const std::string&, uint32_t) override {}
  std::wstring GetSlideImagePath(uint32_t, uint32_t) override { return {}; }
};

std::atomic<ICloudFilePhoneLink*>& InstalledLink() {
  static std::atomic<ICloudFilePhoneLink*> link{nullptr};
  return link;
}

}  // namespace

void InstallCloudFilePhoneLink(ICloudFilePhoneLink* link) { InstalledLink() = link; }

ICloudFilePhoneLink& CloudFilePhoneLink() {
  static CNoPhoneLink none;
  ICloudFilePhoneLink* link = InstalledLink();
  return link != nullptr ? *link : none;
}

namespace cmds::csft {

void SendCloudFileMessage(uint32_t userId, uint32_t command, const google::protobuf::MessageLite& message) {
  PavletCSFileTransfer inner;
  inner.set_commandid(command);
  inner.set_protodata(message.SerializePartialAsString());
  PavletTransfer transfer;
  transfer.set_encrypt(1);
  transfer.set_transferdata(inner.SerializeAsString());
  transfer.set_isprotodata(1);
  transfer.set_protodatatype(1);
  CloudFilePhoneLink().SendToPhone(userId, kPhoneTransferReply, transfer.SerializeAsString());
}

std::wstring ReceivedFilesFolder() { return ProgramPath(L"Cache\\RecvFiles"); }

}  // namespace cmds::csft
