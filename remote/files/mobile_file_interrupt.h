// Files phones send in runs that may be cut off (major type 8). One record per
// file being received, by name, remembers the sending phone, size, CRC and how
// far it came, so a phone that comes back can ask whether a file is there,
// resume it, or be told which of its transfers were left unfinished. Records
// live until their phone ends or cancels them. Names are plain names in
// Cache\RecvFiles (recv_file_path.h); any other name is refused and logged.
// Every handler runs on the packet processor's thread, one packet at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

class CPhoneFileTransferManager;
class CPacketReader;

inline constexpr int kFileStateComplete = 1;
inline constexpr int kFileStateAbsent = 2;
inline constexpr int kFileStatePartial = 3;
inline constexpr int kFileTypeHandedOn = 9;

struct InterruptedFileInfo {
  uint32_t totalSize = 0;
  uint32_t crc = 0;
  uint32_t uid = 0;
  int32_t fileType = 0;
  int32_t received = 0;
  std::wstring extra;
};

class CMobileFileInterrupt {
 public:
  // Takes the processor's pending destination for a received file of type 9
  // and clears it; nothing when none is pending.
  using PendingPathSource = std::function<std::optional<std::wstring>()>;

  // Becomes the manager's handler of phones that are online again; the
  // default one that of the program's file transfer.
  CMobileFileInterrupt();
  explicit CMobileFileInterrupt(CPhoneFileTransferManager& manager);
  CMobileFileInterrupt(const CMobileFileInterrupt&) = delete;
  CMobileFileInterrupt& operator=(const CMobileFileInterrupt&) = delete;
  static CMobileFileInterrupt* GetInstance();

  void SetPendingPathSource(PendingPathSource source) { m_pendingPath = std::move(source); }

  // A type-8 packet from phone `uid`; minor types other than 1 to 5 are ignored.
  void HandlePacket(uint32_t uid, const uint8_t* packet, size_t received);
  // Sends the phone one 8/7 per unfinished transfer of it.
  void OnControllerOnline(uint32_t uid);

  const std::map<std::wstring, InterruptedFileInfo>& Records() const { return m_records; }

 private:
  void OnStart(uint32_t uid, CPacketReader& reader);
  void OnEnd(uint32_t uid, CPacketReader& reader);
  void OnData(uint32_t uid, CPacketReader& reader);
  void OnCancel(uint32_t uid, CPacketReader& reader);
  void OnExists(uint32_t uid, CPacketReader& reader);
  // The record of that CRC sent by that phone, removed; its type, or nothing.
  std::optional<int32_t> RemoveRecord(uint32_t uid, uint32_t crc);

  CPhoneFileTransferManager& m_manager;
  std::map<std::wstring, InterruptedFileInfo> m_records;
  PendingPathSource m_pendingPath;
};
