#include "classroom/blackboard/blackboard_file.h"

#include <cstring>
#include <filesystem>

#include "core/files/atomic_file.h"
#include "core/hash/crc32.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kMarkBytes = 3;
constexpr size_t kHeaderBytes = kMarkBytes + 4;

void Log(const wchar_t* format, const std::wstring& path) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, path.c_str());
}

}  // namespace

std::wstring BlackBoardFilePath() { return ProgramPath(L"Setting", L"Blackboard.dat"); }

bool WriteBlackBoardFile(const std::wstring& path, const CByteStream& payload) {
  const size_t length = payload.size > 0 ? size_t(payload.size) : 0;
  const uint32_t crc = Crc32(payload.data, length);
  std::string bytes(kByteOrderMark, kMarkBytes);
  const uint8_t crcBytes[4] = {uint8_t(crc), uint8_t(crc >> 8), uint8_t(crc >> 16), uint8_t(crc >> 24)};
  bytes.append(reinterpret_cast<const char*>(crcBytes), 4);
  if (length > 0) bytes.append(reinterpret_cast<const char*>(payload.data), length);
  if (WriteFileAtomically(path, bytes)) return true;
  Log(L"WriteBlackBoardFile failed, %s kept as it was", path);
  return false;
}

bool ReadBlackBoardFile(const std::wstring& path, std::vector<uint8_t>& payload) {
  payload.clear();
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  if (bytes.size() < kHeaderBytes) return false;
  uint8_t crcBytes[4];
  std::memcpy(crcBytes, bytes.data() + kMarkBytes, 4);
  const uint32_t stored = uint32_t(crcBytes[0]) | uint32_t(crcBytes[1]) << 8 | uint32_t(crcBytes[2]) << 16 |
                          uint32_t(crcBytes[3]) << 24;
  const size_t length = bytes.size() - kHeaderBytes;
  if (Crc32(bytes.data() + kHeaderBytes, length) != stored) {
    Log(L"ReadBlackBoardFile, checksum mismatch, %s deleted", path);
    std::error_code ignored;
    std::filesystem::remove(ToFsPath(path), ignored);
    return false;
  }
  payload.assign(bytes.begin() + kHeaderBytes, bytes.end());
  return true;
}
