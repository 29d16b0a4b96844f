#include "unowrap/orphaned_lock.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "unowrap/office_launcher.h"
#include "unowrap/uno_helpers.h"

namespace UNO {
namespace {

constexpr size_t kLongestLock = 4096;

// The fields of a lock: separated by ",", ended by ";", with "\" escaping
// either and itself. They are: the office user's name, the system user's, the
// machine's, the time of the lock and the profile's URL.
enum LockField { kOfficeUser, kSystemUser, kMachine, kLockTime, kProfileURL, kLockFields };

std::vector<std::string> LockFields(const std::string& text) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      fields.back() += text[++i];
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == ';') {
      break;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::string SystemUser() {
  const passwd* user = getpwuid(getuid());
  return user ? user->pw_name : "";
}

std::string Machine() {
  char name[256] = {};
  return gethostname(name, sizeof name - 1) == 0 ? name : "";
}

}  // namespace

void RemoveOrphanedLock(const std::filesystem::path& document) {
  auto lock = document.parent_path() / (".~lock." + document.filename().string() + "#");
  std::ifstream in(lock, std::ios::binary);
  if (!in) {
    return;
  }
  std::string text(kLongestLock, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  in.close();
  auto fields = LockFields(text);
  if (fields.size() < kLockFields || fields[kSystemUser] != SystemUser() || fields[kMachine] != Machine()) {
    return;
  }
  std::filesystem::path profile = ToSystemPath(OUString::fromUtf8(fields[kProfileURL].c_str())).toUtf8().getStr();
  if (profile.empty() || !COfficeLauncher::IsPrivateProfile(profile) || COfficeLauncher::ProfileInUse(profile)) {
    return;
  }
  std::error_code ignored;
  std::filesystem::remove(lock, ignored);
}

}  // namespace UNO
