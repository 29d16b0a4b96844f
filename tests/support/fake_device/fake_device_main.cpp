// fake_device --port N --mac UID --package NAME --version CODE [--install-result R]
//             [--drop-after BYTES] [--reconnect] [--freeze-after BYTES] --folder DIR
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "tests/support/fake_device/fake_tablet.h"

int main(int argc, char** argv) {
  TabletOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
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
  if (options.port == 0 || options.mac.empty() || options.folder.empty()) {
    std::cerr << "needs --port, --mac and --folder\n";
    return 1;
  }
  return FakeTablet(options).Run();
}
