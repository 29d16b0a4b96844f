// The Orvashow program: once it is the running copy, chooses the display (the
// X server named by DISPLAY, else off-screen painting), makes the in-memory
// presentation host available as the presentation application and lets the
// office suite serve the host modes that ask for it; it asks a protected program's start-up password in
// its dialog, reads the tablet app's hand-out from the update assistant, and
// runs the application object.
#include <memory>
#include <optional>

#include "account/options/startup_password_check.h"
#include "app/shell/crash_dump_filter.h"
#include "app/shell/pavlet_app.h"
#include "app/shell/tablet_dispatch.h"
#include "platform/pptcom/presentation_host.h"
#include "platform/win/display.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/office/office_controller_factory.h"

int main(int argc, char** argv) {
  // A fresh copy started by the crash filter reports the crash and ends.
  if (const std::optional<int> reported = orva::RunCrashReportIfAsked(argc, argv)) return *reported;
  CStartupPasswordDialog passwordDialog;
  StartupPasswordSlot::Install(&passwordDialog);
  CTandrelTabletAppUpdater tabletAppUpdater;
  TabletAppUpdaterSlot::Install(&tabletAppUpdater);
  CPavletApp application;
  application.SetRunningCopySetUp([] {
    orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent);
    PowerPoint::CPresentationHost::Install();
    CPPTControllerManager::SetDefaultFactory(std::make_shared<COfficeControllerFactory>());
  });
  return AfxWinMain(argc, argv);
}
