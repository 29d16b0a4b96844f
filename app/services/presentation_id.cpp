#include "app/services/presentation_id.h"

#include <mutex>
#include <optional>
#include <string>

#include "core/hash/crc32.h"
#include "core/identity/machine_identity.h"
#include "platform/win/last_error.h"
#include "platform/win/registry.h"

namespace {

constexpr uint32_t kPresentationIdLimit = 2147483647;
constexpr uint32_t kReductionModulus = 2147483646;
constexpr wchar_t kPavletKey[] = L"Pavlet";
constexpr wchar_t kValueName[] = L"PPTID";

}  // namespace

std::optional<uint32_t> ReadStoredPresentationId() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, kPavletKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof value;
  const LONG result = RegQueryValueEx(key, kValueName, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value || value >= kPresentationIdLimit) {
    return std::nullopt;
  }
  return value;
}

// The key belongs to the protocol registration; it is not made here.
LONG WriteStoredPresentationId(uint32_t id) {
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyEx(HKEY_CLASSES_ROOT, kPavletKey, 0, KEY_SET_VALUE, &key);
  if (opened != ERROR_SUCCESS) {
    return opened;
  }
  const DWORD value = id;
  const LONG result =
      RegSetValueEx(key, kValueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
  return result;
}

uint32_t MachineTextCrc() {
  char disk[kIdentityBufferSize] = {};
  char volume[kIdentityBufferSize] = {};
  GetMachineDiskId(disk);
  GetMachineVolumeId(volume);
  const std::string text = std::string(disk) + volume;
  return Crc32(text.data(), text.size());
}

namespace {

uint32_t LoadOrCreateId() {
  if (std::optional<uint32_t> stored = ReadStoredPresentationId()) {
    return *stored;
  }
  const uint32_t id = ReducePresentationId(MachineTextCrc());
  WriteStoredPresentationId(id);
  return id;
}

}  // namespace

uint32_t ReducePresentationId(uint32_t crc) { return crc >= kPresentationIdLimit ? crc % kReductionModulus : crc; }

uint32_t GetPPTID() {
  static std::once_flag loaded;
  static uint32_t id = 0;
  std::call_once(loaded, [] { id = LoadOrCreateId(); });
  return id;
}
