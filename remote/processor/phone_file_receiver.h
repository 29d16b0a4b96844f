// How the file requests of a phone (6/1 to 6/4) reach the receiving side of
// the phone file transfer, which lives beside them: the file-transfer manager
// implements this and is installed at start-up; until then nothing is
// received. Receives are keyed by the sending phone and the file's CRC-32.
// Processing thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class IPhoneFileReceiver {
 public:
  virtual ~IPhoneFileReceiver() = default;
  // A new receive of `size` bytes into the path (inside the received-files folder).
  virtual bool StartReceive(uint32_t uid, const std::wstring& path, uint32_t size, uint32_t crc) = 0;
  virtual bool WriteData(uint32_t uid, uint32_t crc, const uint8_t* data, size_t size) = 0;
  // False when the file is not complete with its size and CRC.
  virtual bool FinishReceive(uint32_t uid, uint32_t crc) = 0;
  virtual void CancelTransfer(uint32_t uid, uint32_t crc) = 0;
  // The phone has gone: every receive it holds is closed. Any thread.
  virtual void ReleasePhone(uint32_t uid) = 0;
};

// Installs (null withdraws) the receiver; the installer keeps it alive until withdrawn.
void SetPhoneFileReceiver(IPhoneFileReceiver* receiver);
// The installed receiver, or null. Processing thread.
IPhoneFileReceiver* GetPhoneFileReceiver();
