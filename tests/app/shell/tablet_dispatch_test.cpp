// The tablet app's hand-out at start-up: its progress shown only when a
// download was due, automatic update is off and devices are still being
// served.
#include "app/shell/tablet_dispatch.h"

#include <gtest/gtest.h>

#include <string>

#include "app/services/progress_updating_ui.h"
#include "core/log/log.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

struct SScriptedUpdater : ITabletAppUpdater {
  bool IsDownloadNow() override { return true; }
  bool IsUpdateEnabled() override { return enabled; }
  STabletDispatchProgress GetProgress() override { return progress; }
  bool enabled = false;
  STabletDispatchProgress progress;
};

struct SCountingWindow : IProgressUpdatingUI {
  void Show() override { ++shown; }
  int shown = 0;
};

class TabletDispatchTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    InitLogs();
    TabletAppUpdaterSlot::Install(&updater);
    ProgressUpdatingUISlot::Install(&window);
  }
  void TearDown() override {
    ProgressUpdatingUISlot::Install(nullptr);
    TabletAppUpdaterSlot::Install(nullptr);
    ProgramFolderTest::TearDown();
  }
  std::string Log() const {
    FlushLogs();
    return LogText();
  }
  SScriptedUpdater updater;
  SCountingWindow window;
};

TEST_F(TabletDispatchTest, TheProgressShowsOnlyWhileDevicesAreServedAfterADueDownloadWithoutAutomaticUpdate) {
  const struct {
    bool downloadNow;
    bool enabled;
    STabletDispatchProgress progress;
    bool shown;
  } cases[] = {
      {true, false, {3, 1, 2, 0}, true},
      {false, false, {3, 1, 2, 0}, false},
      {true, true, {3, 1, 2, 0}, false},
      {true, false, {3, 1, 0, 0}, false},
      {true, false, {3, 1, 2, kNoUpdateAssistant}, false},
  };
  for (const auto& c : cases) {
    window.shown = 0;
    updater.enabled = c.enabled;
    updater.progress = c.progress;
    ShowTabletDispatch(c.downloadNow);
    EXPECT_EQ(window.shown, c.shown ? 1 : 0) << c.downloadNow << c.enabled << c.progress.dispatching;
  }
  EXPECT_NE(Log().find("DispatchProgress:succeed_num:3 failed_num:1 dispatching_num:2"), std::string::npos) << Log();
}

}  // namespace
}  // namespace orva::test
