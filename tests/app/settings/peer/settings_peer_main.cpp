// orva_settings_peer read            prints "section/key=value" for every key
// orva_settings_peer write S K V     writes one value and exits 0 on success
#include <cstdio>
#include <string>

#include "app/settings/app_settings.h"
#include "core/text/string_convert.h"

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "read") {
    for (const SSettingKey* key : setting::AllKeys()) {
      std::printf("%s/%s=%s\n", WideToUtf8(key->section).c_str(), WideToUtf8(key->key).c_str(),
                  WideToUtf8(GetAppSettings()->ReadString(*key)).c_str());
    }
    return 0;
  }
  if (command == "write" && argc == 5) {
    return GetAppSettings()->WriteString(Utf8ToWide(argv[2]), Utf8ToWide(argv[3]), Utf8ToWide(argv[4])) ? 0 : 1;
  }
  std::fprintf(stderr, "usage: orva_settings_peer read | write SECTION KEY VALUE\n");
  return 2;
}
