#include "core/identity/machine_identity.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/utsname.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/hash/base64.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"

namespace {

constexpr size_t kSerialBytes = 20;

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void PutLittleEndian(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string ProcessorBlock() {
  std::string block;
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
    for (uint32_t value : {eax, ebx & 0x000FFFFFu, ecx, edx}) PutLittleEndian(block, value);
  }
#endif
  return block;
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\0')) text.pop_back();
  return text;
}

// The first disk (in name order) that names a serial or model.
std::vector<SDiskIdentity> ReadDisks() {
  std::vector<std::filesystem::path> devices;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/sys/block", error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("sd", 0) == 0 || name.rfind("nvme", 0) == 0 || name.rfind("vd", 0) == 0 ||
        name.rfind("hd", 0) == 0) {
      devices.push_back(entry.path());
    }
  }
  std::sort(devices.begin(), devices.end());
  for (const auto& device : devices) {
    SDiskIdentity disk{FileText(device / "device" / "serial"), FileText(device / "device" / "model")};
    if (!disk.serial.empty() || !disk.model.empty()) {
      return {disk};
    }
  }
  return {};
}

// The first four bytes of the root file system's UUID, as a volume serial.
std::string RootVolumeSerial() {
  struct stat root {};
  std::error_code error;
  if (::stat("/", &root) != 0) {
    return {};
  }
  for (const auto& entry : std::filesystem::directory_iterator("/dev/disk/by-uuid", error)) {
    struct stat device {};
    const std::string uuid = entry.path().filename().string();
    if (::stat(entry.path().c_str(), &device) == 0 && device.st_rdev == root.st_dev && uuid.size() >= 8) {
      std::string serial;
      PutLittleEndian(serial, static_cast<uint32_t>(std::stoul(uuid.substr(0, 8), nullptr, 16)));
      return serial;
    }
  }
  return {};
}

}  // namespace

std::string BuildDiskIdentity(const std::string& processorBlock, const std::vector<SDiskIdentity>& disks) {
  std::string raw = processorBlock;
  for (const SDiskIdentity& disk : disks) {
    if (raw.size() + kSerialBytes > kIdentityBufferSize) {
      break;
    }
    raw += TrimRight(disk.serial.substr(0, kSerialBytes)) + TrimRight(disk.model.substr(0, 40));
  }
  return raw;
}

void WriteIdentityText(const std::string& raw, char* buffer) {
  std::string text = Base64EncodeBytes(raw.data(), raw.size()).substr(0, kIdentityBufferSize - 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

bool GetMachineDiskId(char* buffer) {
  if (buffer == nullptr) {
    return false;
  }
  std::memset(buffer, 0, kIdentityBufferSize);
  WriteIdentityText(BuildDiskIdentity(ProcessorBlock(), ReadDisks()), buffer);
  return true;
}

bool GetMachineVolumeId(char* buffer) {
  if (buffer == nullptr) {
    return false;
  }
  std::string raw = RootVolumeSerial();
  const std::string productId = FileText("/etc/machine-id");
  if (!productId.empty()) {
    raw += productId;
    raw.push_back('\0');
  }
  std::memset(buffer, 0, kIdentityBufferSize);
  WriteIdentityText(raw, buffer);
  return true;
}

std::wstring GetComputerNameString() {
  utsname name {};
  if (::uname(&name) != 0 || name.nodename[0] == '\0') {
    WriteLog(nullptr, 0, 1, L"GetComputerName Failed, ErrorCode=%d", errno);
    return std::wstring();
  }
  return Utf8ToWide(name.nodename);
}
