// What the phone's cloud-file transfers need of the phone remote control, which
// sits above this layer and installs its implementation at start-up: sending a
// cloud-file message to one phone user (or every phone), handing a received
// file on, and finding the local file of an upload request. Until one is
// installed a do-nothing link stands, so a command that arrives early is
// carried out and its answer dropped.
//
// The reply path builds the cloud-file message, wraps it in the transfer the
// phones read (CommandId 49, protobuf data of type 1) and hands it to the link,
// which adds the envelope's header for that phone. Any thread.
#pragma once

#include <cstdint>
#include <string>

#include <google/protobuf/message_lite.h>

class ICloudFilePhoneLink {
 public:
  virtual ~ICloudFilePhoneLink() = default;
  // commonData: the envelope's CommonData; userId 0 addresses every phone.
  virtual void SendToPhone(uint32_t userId, uint32_t commandId, const std::string& commonData) = 0;
  // A file now lies in the received-files folder under fileName (UTF-8).
  virtual void OnCloudFileReceived(const std::string& fileName, const std::string& randomId, uint32_t fileType) = 0;
  // 2: the picture of slide `index`; 5: the open presentation; else empty.
  virtual std::wstring GetSlideImagePath(uint32_t fileType, uint32_t index) = 0;
};

// Installs the link (null: the do-nothing one again); the link must outlive its use.
void InstallCloudFilePhoneLink(ICloudFilePhoneLink* link);
ICloudFilePhoneLink& CloudFilePhoneLink();

namespace cmds::csft {

enum ECSFileCommand : uint32_t { kFileReady = 1, kUploadRequest = 2, kResult = 3 };

inline constexpr uint32_t kPhoneTransferReply = 49;

// Sends `message` as cloud-file command `command` to phone user `userId`.
void SendCloudFileMessage(uint32_t userId, uint32_t command, const google::protobuf::MessageLite& message);

// The folder a phone's files are downloaded into.
std::wstring ReceivedFilesFolder();

}  // namespace cmds::csft
