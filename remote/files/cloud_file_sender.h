// The cloud route for files to a relay phone that speaks the protobuf
// protocol: the file is uploaded to the content service under the server
// path, and once it is there the phone is told, as a cloud-file message, where
// to fetch it. The file-transfer manager takes this route when one is set.
#pragma once

#include <cstdint>
#include <string>

class ICloudFileSender {
 public:
  virtual ~ICloudFileSender() = default;
  virtual bool SendFileThroughCloud(const std::wstring& path, uint32_t uid, int fileType, int fileId,
                                    const std::wstring& serverPath) = 0;
};

// The content service's upload of the phone cloud-file commands: true once
// the upload of a readable file has started; the phone hears the outcome.
class CCloudFileSender : public ICloudFileSender {
 public:
  bool SendFileThroughCloud(const std::wstring& path, uint32_t uid, int fileType, int fileId,
                            const std::wstring& serverPath) override;
};
