// The phone file transfer as the phone requests reach it: sends and the
// receives of files phones send go to the program's file-transfer manager.
// The phone link installs one while it runs. Any thread.
#pragma once

#include "remote/processor/phone_file_receiver.h"
#include "remote/processor/phone_file_sender.h"

class CPhoneFileTransferLink : public IPhoneFileSender, public IPhoneFileReceiver {
 public:
  bool SendFile(int connectionKind, const std::wstring& path, uint32_t uid, int fileType, int fileId,
                bool queued) override;
  bool StartReceive(uint32_t uid, const std::wstring& path, uint32_t size, uint32_t crc) override;
  bool WriteData(uint32_t uid, uint32_t crc, const uint8_t* data, size_t size) override;
  bool FinishReceive(uint32_t uid, uint32_t crc) override;
  void CancelTransfer(uint32_t uid, uint32_t crc) override;
};
