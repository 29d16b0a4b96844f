// What the store keeps about one dispatch of a package to the classroom's tablets.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace assistantOrvane {

// One package, copied whole. Texts are UTF-8.
struct ApkInfo {
  std::string file_name;
  std::string file_path;
  std::string result_file_path;
  std::string package_name;
  std::string version_name;
  std::string version_code;  // decimal text
  std::string md5;           // 32 lower-case hex digits
  int64_t file_size = 0;     // the whole size: packages may pass 4 GiB
};

// Device state codes the engine reports.
enum DeviceStateCode : int32_t {
  kStateNew = 0,
  kStateQuerying = 1,
  kStateNeedsPackage = 2,
  kStateSending = 3,
  kStateReceived = 4,
  kStateInstalling = 5,
  kStateInstallEnded = 6,
  kStateFinal = 7,
};

// One tablet's progress within a dispatch, always copied whole.
struct DeviceState {
  int32_t state = kStateNew;
  int32_t error_code = 0;
  int32_t progress = 0;  // percent of the package received
  bool done = false;
  bool success = false;
};

struct InstallRecord {
  uint64_t record_id = UINT64_MAX;
  ApkInfo apk;
  std::map<std::string, DeviceState> devices;
};

}  // namespace assistantOrvane
