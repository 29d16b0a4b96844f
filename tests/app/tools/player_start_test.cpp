// The lab player's start: its program and folder under the program folder, and
// the lab's path escaped inside its start text so that it stays one value.
#include "app/tools/player_start.h"
#include "core/text/lab_start_text.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerStartTest, TheLabTextEscapesWhatWouldEndItsValue) {
  EXPECT_EQ(EscapeLabText(L"C:\\lab's \"x\"\n"), L"C:\\\\lab\\'s \\\"x\\\"\\u000a");
  EXPECT_EQ(EscapeLabText(L"plain 实验"), L"plain 实验");
}

TEST(PlayerStartTest, TheLabStartsInItsOwnFolderWithThePathAsOneArgument) {
  const SPlayerStart student = LabStart(L"C:/cache/lab/it's", false);
  EXPECT_EQ(student.program, ProgramBinFolder(L"Beakron") + L"Beakron.exe");
  EXPECT_EQ(student.workingFolder, ProgramBinFolder(L"Beakron"));
  ASSERT_EQ(student.arguments.size(), 1u);
  EXPECT_EQ(student.arguments[0], L"##Beakron{'FullScreen':1,'LabPath':'C:/cache/lab/it\\'s','TargetUser':'student'}");
  EXPECT_EQ(LabStart(L"l.lab", true).arguments[0], L"##Beakron{'FullScreen':1,'LabPath':'l.lab','TargetUser':'teacher'}");
}

}  // namespace
