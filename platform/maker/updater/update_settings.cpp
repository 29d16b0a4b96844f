#include "platform/maker/updater/update_settings.h"

#include "core/files/profile_file.h"
#include "core/text/program_paths.h"

namespace {

constexpr wchar_t kSection[] = L"Update";
constexpr wchar_t kShippedPublicKey[] = L"5340b6a84949c4d2f1e67f4a6c5adaf479a64f73a6d2dd49e591e42ca454cb72";

}  // namespace

SUpdateSettings ReadUpdateSettings() {
  const CProfileFile profile(ProgramPath(L"Setting\\Config.ini"));
  SUpdateSettings settings;
  settings.host = profile.GetString(kSection, L"Host", L"update.orvashow.example");
  settings.lanHost = profile.GetString(kSection, L"LanHost", L"");
  settings.publicKey = profile.GetString(kSection, L"PublicKey", kShippedPublicKey);
  settings.preReleaseMarker = profile.GetString(kSection, L"PreReleaseMarker", L"/zvqa.dat");
  return settings;
}
