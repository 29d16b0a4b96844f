// What the phone's cloud-file commands reach of the phone link: their
// messages go to protobuf phones in envelopes addressed to each phone, a file
// a phone had fetched is opened as the phone requests open theirs, and an
// upload's local file is the information sender's slide picture or open
// presentation. The phone link installs it while it runs. Any thread.
#pragma once

#include "net/cloudfile/cloud_file_phone_link.h"

class CPhoneCloudFileLink : public ICloudFilePhoneLink {
 public:
  void SendToPhone(uint32_t userId, uint32_t commandId, const std::string& commonData) override;
  void OnCloudFileReceived(const std::string& fileName, const std::string& randomId, uint32_t fileType) override;
  std::wstring GetSlideImagePath(uint32_t fileType, uint32_t index) override;
};
