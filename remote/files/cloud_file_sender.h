// The cloud route for files to a relay phone that speaks the protobuf
// protocol: the transfer engine uploads the file and tells the phone where it
// is. Implemented above the phone layer and installed at start-up; without it
// such a phone cannot be sent files.
#pragma once

#include <cstdint>
#include <string>

class ICloudFileSender {
 public:
  virtual ~ICloudFileSender() = default;
  virtual bool SendFileThroughCloud(const std::wstring& path, uint32_t uid, int fileType, int fileId,
                                    const std::wstring& serverPath) = 0;
};
