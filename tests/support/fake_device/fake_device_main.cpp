// fake_device --port N --mac UID --package NAME --version CODE [--install-result R]
//             [--drop-after BYTES] [--reconnect] [--freeze-after BYTES] --folder DIR
// fake_device --bus-port N --device-id ID --version-name V --new-version V [--ip IP]
//             [--error-code C] [--drop-after BYTES] [--reconnect] [--pace-ms MS]
//             [--hold-after BYTES] --folder DIR
//   the classroom-bus device (classroom_device.h)
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "tests/support/fake_device/classroom_device.h"
#include "tests/support/fake_device/fake_tablet.h"

namespace {

// Reads the options from the first argument on, so the "--bus-port" that chose this mode is parsed
// here too. Bad usage returns 1; otherwise the call stays in Run until the process is ended.
int RunClassroomDevice(int argc, char** argv) {
  ClassroomDeviceOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // This flag has no value, so it is handled before one is taken; otherwise it would swallow the
    // next flag.
    if (flag == "--reconnect") {
      options.reconnect = true;
      continue;
    }
    // Steps onto the value as it reads it. A flag at the very end gets an empty text, which the
    // number options turn into 0.
    const char* value = ++i < argc ? argv[i] : "";
    if (flag == "--bus-port") {
      options.port = static_cast<uint16_t>(std::atoi(value));
    } else if (flag == "--device-id") {
      options.deviceId = value;
    } else if (flag == "--ip") {
      options.ip = value;
    } else if (flag == "--version-name") {
      options.versionName = value;
    } else if (flag == "--new-version") {
      options.newVersionName = value;
    } else if (flag == "--error-code") {
      options.errorCode = std::atoi(value);
    } else if (flag == "--drop-after") {
      options.dropAfterBytes = std::atoll(value);
    } else if (flag == "--pace-ms") {
      options.paceMs = std::atoi(value);
    } else if (flag == "--hold-after") {
      options.holdAfterBytes = std::atoll(value);
    } else if (flag == "--folder") {
      options.folder = value;
    } else {
      std::cerr << "unknown option " << flag << "\n";
      return 1;
    }
  }
  // Port 0 is both the default and what atoi makes of a non-number, so one test catches a missing
  // and an unreadable port.
  if (options.port == 0 || options.deviceId.empty() || options.folder.empty()) {
    std::cerr << "needs --bus-port, --device-id and --folder\n";
    return 1;
  }
  return CClassroomDevice(options).Run();
}

}  // namespace

int main(int argc, char** argv) {
  // Only the first argument chooses the mode. "--bus-port" further along reaches the tablet's
  // options below and is refused as unknown.
  if (argc > 1 && std::strcmp(argv[1], "--bus-port") == 0) {
    return RunClassroomDevice(argc, argv);
  }
  TabletOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // Only looks ahead at the value; the index moves past it below, once the flag is known not to
    // be "--reconnect".
    const char* value = i + 1 < argc ? argv[i + 1] : "";
    if (flag == "--reconnect") {
      options.reconnect = true;
      continue;
    }
    ++i;
    if (flag == "--port") {
      options.port = static_cast<uint16_t>(std::atoi(value));
    } else if (flag == "--mac") {
      options.mac = value;
    } else if (flag == "--package") {
      options.package = value;
    } else if (flag == "--version") {
      options.installedVersion = std::atoi(value);
    } else if (flag == "--install-result") {
      options.installResult = std::atoi(value);
    } else if (flag == "--drop-after") {
      options.dropAfterBytes = std::atoll(value);
    } else if (flag == "--freeze-after") {
      options.freezeAfterBytes = std::atoll(value);
    } else if (flag == "--folder") {
      options.folder = value;
    } else {
      std::cerr << "unknown option " << flag << "\n";
      return 1;
    }
  }
  // The package name and version may be left out: the tablet then reports an empty name and
  // version 0.
  if (options.port == 0 || options.mac.empty() || options.folder.empty()) {
    std::cerr << "needs --port, --mac and --folder\n";
    return 1;
  }
  // The exit code tells failures apart: 1 for bad options, 2 when the first link fails, 3 when
  // linking again is given up.
  return FakeTablet(options).Run();
}
