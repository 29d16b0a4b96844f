#include "net/cloudfile/file_transfer_cmd.h"

#include <memory>

#include "net/cloudfile/cloud_file_phone_link.h"
#include "net/cloudfile/cs_download_file_bus.h"
#include "net/cloudfile/cs_upload_file_bus.h"
#include "net/proto/PavletCSFileTransferModule.pb.h"
#include "net/proto/PavletTransferModule.pb.h"

namespace cmds {

FileTransferCmd::FileTransferCmd() { Register(kCloudFileCommands, std::make_shared<csft::CSFileCmd>()); }

void FileTransferCmd::Handle(const SCommandSource& source, const std::string& data) {
  PavletTransfer transfer;
  transfer.ParsePartialFromString(data);
  if (transfer.isprotodata() != 1) {
    throw ParseException("not proto data");
  }
  CommandTable::Notify(transfer.protodatatype(), source, transfer.transferdata());
}

namespace csft {

CSFileCmd::CSFileCmd() {
  Register(kDownloadToPc, std::make_shared<CSFileDownloadCmd>());
  Register(kUploadFromPc, std::make_shared<CSFileUploadCmd>());
}

void CSFileCmd::Handle(const SCommandSource& source, const std::string& data) {
  try {
    PavletCSFileTransfer command;
    command.ParsePartialFromString(data);
    CommandTable::Notify(command.commandid(), source, command.protodata());
  } catch (...) {
  }
}

void CSFileDownloadCmd::Handle(const SCommandSource& source, const std::string& data) {
  try {
    auto request = std::make_shared<PavletCSFileDownload>();
    request->ParsePartialFromString(data);
    StartCSFileDownload(source.controllerId, request);
  } catch (...) {
  }
}

void CSFileUploadCmd::Handle(const SCommandSource& source, const std::string& data) {
  try {
    auto request = std::make_shared<PavletCSFileUpload>();
    request->ParsePartialFromString(data);
    const std::wstring local = CloudFilePhoneLink().GetSlideImagePath(request->filetype(), request->fileid());
    StartCSFileUpload(local, source.controllerId, request);
  } catch (...) {
  }
}

}  // namespace csft
}  // namespace cmds
