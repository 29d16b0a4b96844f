// Usage: orva_crash_peer [user name]. Installs the crash filter, logs the user
// in by name when one is given, and reads through a null pointer.
#include "account/client/zv_cloud_user.h"
#include "app/shell/crash_dump_filter.h"
#include "platform/win/utf8.h"

namespace {

// The read is the crash itself, so the undefined-behaviour checker of the
// address build must let it happen instead of reporting it first.
__attribute__((no_sanitize("undefined"))) int ReadThroughNull() {
  volatile int* nowhere = nullptr;
  return *nowhere;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::optional<int> exitCode = orva::RunCrashReportIfAsked(argc, argv)) {
    return *exitCode;
  }
  orva::InstallCrashDumpFilter();
  orva::NameCrashReportUser(GetCloudUserService());
  if (argc > 1) {
    GetCloudUserService()->SetUserName(orva::win::FromUtf8(argv[1]));
  }
  return ReadThroughNull();
}
