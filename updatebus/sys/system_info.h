// Process, thread and machine facts for log lines and file names. Stateless.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tandrel {

struct AdapterInfo {
  std::string address;
  std::string hardwareAddress;  // twelve lower-case hex digits
  bool localNetwork = false;
  bool loopback = false;
  bool wireless = false;
};

// One IPv4 address of an interface as the system lists it.
struct RawAdapter {
  std::string address;
  unsigned char hardware[6] = {};
  bool wireless = false;
};

class ISystemInfo {
 public:
  virtual ~ISystemInfo() = default;
  virtual int32_t GetProcessorCount() = 0;
  virtual int32_t GetProcessId() = 0;
  virtual uint32_t GetThreadId() = 0;
  virtual std::vector<AdapterInfo> GetAdapters() = 0;
  virtual std::string GetModuleDirectoryA() = 0;
  virtual std::string GetModulePathA() = 0;
};

class SystemInfoImpl : public ISystemInfo {
 public:
  static ISystemInfo* GetInstance();
  int32_t GetProcessorCount() override;
  int32_t GetProcessId() override;
  uint32_t GetThreadId() override;
  std::vector<AdapterInfo> GetAdapters() override;
  std::string GetModuleDirectoryA() override;
  std::string GetModulePathA() override;
};

// The adapter rules on a listed set: loopback first, link-local and unset addresses
// skipped, never empty.
std::vector<AdapterInfo> FilterAdapters(const std::vector<RawAdapter>& raw, bool queryOk);

}  // namespace tandrel
