// The program's updater. Started by the program from its folder with one of
// " selfupdate" (the release channel), " qaupdate" (the pre-release channel),
// " localnetupdate" (the classroom's own host) to prepare an update in Temp,
// or " cover "<document>" "<cache folder>"" to apply a prepared one once the
// program has closed. Every update is checked against the shipped key before
// a byte of it is used. Exit code 0 when the run did what it was asked.
#include <string>
#include <vector>

#include <curl/curl.h>

#include "core/text/string_convert.h"
#include "platform/maker/updater/cover_update.h"
#include "platform/maker/updater/status_board.h"
#include "platform/maker/updater/update_preparation.h"
#include "platform/maker/updater/update_settings.h"

namespace {

constexpr auto kProgramExitBound = std::chrono::seconds(120);

int Prepare(const std::wstring& host, const std::wstring& folder, const SUpdateSettings& settings) {
  CStatusBoard board;
  if (host.empty()) {
    board.ShowState(update_state::kFailed);
    return 1;
  }
  return PrepareUpdate(CUpdateTransfer(host), folder, settings.publicKey, board);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return 2;
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const SUpdateSettings settings = ReadUpdateSettings();
  int code = 2;
  if (args[0] == "selfupdate") code = Prepare(settings.host, kReleaseChannel, settings);
  if (args[0] == "qaupdate") code = Prepare(settings.host, kPreReleaseChannel, settings);
  if (args[0] == "localnetupdate") code = Prepare(settings.lanHost, kReleaseChannel, settings);
  if (args[0] == "cover") {
    const std::wstring document = args.size() > 1 ? Utf8ToWide(args[1]) : std::wstring();
    code = RunCover(document, settings.publicKey, kProgramExitBound).applied ? 0 : 1;
  }
  curl_global_cleanup();
  return code;
}
