#include "remote/service/phone_file_transfer_link.h"

#include "remote/files/phone_file_transfer_manager.h"

bool CPhoneFileTransferLink::SendFile(int connectionKind, const std::wstring& path, uint32_t uid, int fileType,
                                      int fileId, bool queued) {
  return GetPhoneFileTransfer()->SendFile(connectionKind, path, uid, fileType, fileId, queued);
}

bool CPhoneFileTransferLink::StartReceive(uint32_t uid, const std::wstring& path, uint32_t size, uint32_t crc) {
  return GetPhoneFileTransfer()->RecvFile(uid, path, size, crc, kRecvStepStart, nullptr, 0);
}

bool CPhoneFileTransferLink::WriteData(uint32_t uid, uint32_t crc, const uint8_t* data, size_t size) {
  return GetPhoneFileTransfer()->RecvFile(uid, std::wstring(), 0, crc, kRecvStepData, data, size);
}

bool CPhoneFileTransferLink::FinishReceive(uint32_t uid, uint32_t crc) {
  return GetPhoneFileTransfer()->RecvFile(uid, std::wstring(), 0, crc, kRecvStepFinish, nullptr, 0);
}

void CPhoneFileTransferLink::CancelTransfer(uint32_t uid, uint32_t crc) {
  GetPhoneFileTransfer()->CancelTransfer(uid, crc);
}
