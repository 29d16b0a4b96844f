#include "remote/files/cloud_file_sender.h"

#include "core/text/string_convert.h"
#include "net/cloudfile/cs_upload_file_bus.h"

bool CCloudFileSender::SendFileThroughCloud(const std::wstring& path, uint32_t uid, int fileType, int fileId,
                                            const std::wstring& serverPath) {
  return cmds::csft::StartCloudFileSend(path, uid, uint32_t(fileType), uint32_t(fileId), WideToUtf8(serverPath));
}
