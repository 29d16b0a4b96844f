// The office dying under the teacher's document (kill -9): the controller
// tells the frame that the office died, not that it ended, and the frame's
// reopen of the document's file, through the controller, runs on a fresh
// office with the document as it was last saved.
#include <gtest/gtest.h>

#include <signal.h>
#include <algorithm>
#include <unistd.h>

#include "ppt/office/office_process.h"
#include "ppt/sink/ppt_event_handler.h"
#include "tests/ppt/office/office_fixture.h"
#include "tests/unowrap/own_office.h"

namespace orva::test {
namespace {

class OfficeDeathTest : public OfficeControllerTest {
 protected:
  OfficeDeathTest() { m_ownOffice = true; }
};

TEST_F(OfficeDeathTest, AnOfficeThatDiesTellsTheFrameAndTheReopenGetsTheLastSaveOnAFreshOffice) {
  PlaceLibrary("Deckedit");
  CPPTRedErezadController& controller = MakeController();
  std::wstring title;
  ASSERT_TRUE(controller.New(title));
  const std::wstring saved = HomeFile("lesson.odp");
  ASSERT_EQ(controller.SaveAs(saved.c_str(), false, 0), 1);
  { Held<UNO::IDrawPage> added(CurrentDocument()->InsertSlide(-1)); }
  ASSERT_EQ(controller.GetSlideCount(), 2) << "a change after the last save";
  const std::vector<pid_t> dead = OfficePidsOf(getpid());
  ASSERT_FALSE(dead.empty());
  m_officeKilled = true;
  for (pid_t pid : dead) kill(pid, SIGKILL);

  ASSERT_TRUE(PumpUntil([&] { return !Commands(kHostDiedCommand).empty(); })) << "the frame is told at once";
  EXPECT_TRUE(Commands(kHostHiddenCommand).empty()) << "a death is no end of the office's own";
  EXPECT_EQ(controller.GetSlideCount(), 0) << "the dead office answers with failures";

  ASSERT_EQ(controller.Open(saved.c_str(), 0, 0), 1);
  EXPECT_EQ(controller.GetSlideCount(), 1) << "the document as it was last saved";
  EXPECT_EQ(controller.GetPresentationFullName(false, 0), saved);
  EXPECT_TRUE(OwnOfficeRuns());
  for (pid_t pid : OfficePidsOf(getpid())) {
    EXPECT_EQ(std::count(dead.begin(), dead.end(), pid), 0) << "a fresh office";
  }
}

}  // namespace
}  // namespace orva::test
