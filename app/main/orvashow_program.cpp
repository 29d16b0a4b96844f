// The Orvashow program, loaded by the executable's thin start (orvashow_main.cpp)
// into its own process: once it is the running copy, chooses the display (the
// X server named by DISPLAY, else off-screen painting), makes the in-memory
// presentation host available as the presentation application and lets the
// office suite serve the host modes that ask for it; it asks a protected program's start-up password in
// its dialog, reads the tablet app's hand-out from the update assistant, and
// runs the application object.
//
// As a check of the whole program, "--list-default-slots" (first) runs the
// same start-up and frame, prints how many service slots it listed
// ("slots listed: <n>") and those that nothing installed, one a line
// ("default slot: <name>"), and ends at once.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/options/startup_password_check.h"
#include "app/main/program_entry.h"
#include "app/shell/crash_dump_filter.h"
#include "app/shell/pavlet_app.h"
#include "app/services/service_slot.h"
#include "core/system/large_blocks.h"
#include "platform/pptcom/presentation_host.h"
#include "platform/win/display.h"
#include "platform/win/runtime_withdrawal.h"
#include "platform/win/ui_thread.h"
#include "platform/win/utf8.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/office/office_controller_factory.h"

namespace {

// Start-up as AfxWinMain runs it, with the arguments after the switch; the
// message loop never runs.
[[noreturn]] void ListDefaultSlots(CWinApp& application, int argc, char** argv) {
  orva::win::MarkUiThread();
  std::vector<std::wstring> arguments;
  for (int i = 2; i < argc; ++i) arguments.push_back(orva::win::FromUtf8(argv[i]));
  application.SetArguments(std::move(arguments));
  const bool started = application.InitInstance();
  std::printf("slots listed: %zu\n", CServiceSlotList::Count());
  for (const std::string& name : CServiceSlotList::AtDefault()) std::printf("default slot: %s\n", name.c_str());
  std::fflush(stdout);
  orva::win::WithdrawFromRuntimeFolder();
  _exit(started ? 0 : 1);
}

}  // namespace

int OrvashowProgramMain(int argc, char** argv) {
  orva::ReturnLargeBlocksToTheSystem();
  // A fresh copy started by the crash filter reports the crash and ends.
  if (const std::optional<int> reported = orva::RunCrashReportIfAsked(argc, argv)) return *reported;
  CStartupPasswordDialog passwordDialog;
  StartupPasswordSlot::Install(&passwordDialog);
  CPavletApp application;
  application.SetRunningCopySetUp([] {
    orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent);
    PowerPoint::CPresentationHost::Install();
    CPPTControllerManager::SetDefaultFactory(std::make_shared<COfficeControllerFactory>());
  });
  if (argc > 1 && std::strcmp(argv[1], kListDefaultSlots) == 0) ListDefaultSlots(application, argc, argv);
  return AfxWinMain(argc, argv);
}
