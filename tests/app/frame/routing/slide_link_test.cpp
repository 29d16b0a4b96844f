// The links on slides that a second copy of the program forwards to the
// frame, and the 3D tool's folder request: what their fields may name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/win/registry.h"
#include "platform/win/shell_execute.h"
#include "tests/app/frame/routing/routing_fixture.h"

namespace orva::test {
namespace {

using Strings = std::vector<std::string>;

class SlideLinkTest : public RoutingTest {
 protected:
  // A link travels as the hex form of its wide text in peer message 1020. The result is the
  // frame's answer, which is 1 for the links these tests expect to be accepted.
  long long SendLink(const std::string& link) { return SendFromPeer(1020, WideHex(Utf8ToWide(link))); }
  std::string Home_() const { return Home().string(); }
};

TEST_F(SlideLinkTest, AWordCardOpensOnlyOnAResourceFolderInsideTheProgramFolder) {
  std::filesystem::create_directories(Home() / "Res" / "cards");
  // This folder exists, so its refusal below is about where it lies and not about a missing
  // folder.
  std::filesystem::create_directories(Root() / "outside");
  const std::string card = "zezudovudiza://LinkType=WORDCARD&content=apple&phonetic=ap&identify=7&eventName=showCard";
  EXPECT_EQ(SendLink(card + "&resourceRoot=" + Home_() + "/Res/cards/"), 1);
  std::string root = Home_() + "/Res/cards";
  root.erase(0, root.find_first_not_of('/'));
  EXPECT_EQ(routed.calls, Strings{R"(WordCard.Show({"eventData":{"content":"apple","identify":"7","phonetic":"ap",)"
                                  R"("resourceRoot":"file:///)" +
                                  root + R"(","scene":"InClass"},"eventName":"showCard"}))"});
  routed.calls.clear();
  // An existing folder elsewhere, a path that starts in Res but climbs out through "..", a folder
  // that does not exist, and an empty root, which the appended slash turns into "/". None may show
  // a card.
  for (const std::string& elsewhere : {(Root() / "outside").string(), Home_() + "/Res/../../outside",
                                       Home_() + "/Res/missing", std::string()}) {
    SCOPED_TRACE(elsewhere);
    SendLink(card + "&resourceRoot=" + elsewhere + "/");
  }
  EXPECT_TRUE(routed.calls.empty());
}

TEST_F(SlideLinkTest, TheThreeDToolIsStartedOnlyOnAnExistingFolder) {
  std::filesystem::create_directories(Home() / "deck");
  // The text after the question mark names a file, and the tool gets its folder. slides.pptx
  // itself is never created, so only the folder has to exist. The two later messages, a missing
  // folder and a text without a question mark, must add no call.
  EXPECT_EQ(SendFromPeer(2010, WideHex(Utf8ToWide("open?" + Home_() + "/deck/slides.pptx"))), 1);
  SendFromPeer(2010, WideHex(Utf8ToWide("open?" + Home_() + "/gone/slides.pptx")));
  SendFromPeer(2010, WideHex(L"no question mark"));
  EXPECT_EQ(routines.calls, Strings{"StartCubeshow(" + Home_() + "/deck)"});
}

TEST_F(SlideLinkTest, ADesignCaseStartsTheRegisteredEditorAndStopsTheShow) {
  const std::filesystem::path opener = Root() / "programs" / "xdg-open";
  std::filesystem::create_directories(opener.parent_path());
  // A recording program takes the place of the desktop opener, so the test can read the arguments
  // it was started with.
  CopyProgram(ToolsFolder() / "orva_recorder", opener);
  orva::win::SetDesktopOpener(opener.wstring());
  std::ofstream(Home() / "editor") << "editor";
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, L"homefile", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
  const std::wstring editor = (Home() / "editor").wstring();
  // The size is in bytes and includes the terminating null, as the registry expects for a REG_SZ
  // value.
  RegSetValueEx(key, L"URL Protocol", 0, REG_SZ, reinterpret_cast<const BYTE*>(editor.c_str()),
                static_cast<DWORD>((editor.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);

  EXPECT_EQ(SendLink("zezudovudiza://LinkType=HOMEFILE&HomePath=case1/"), 1);
  EXPECT_EQ(control.calls, Strings{"StopPlay"});
  std::vector<Json::Value> records;
  // The opener is a separate process that writes its record in its own time, so the test pumps
  // messages until one appears, for at most 30 seconds.
  ASSERT_TRUE(PumpMessagesUntil([&] { return !(records = RecordsOf("xdg-open")).empty(); }, 30000));
  // Argument 0 is the program itself. The address is rebuilt from HomePath, and the trailing slash
  // of "case1/" does not survive.
  EXPECT_EQ(records[0]["argv"][1].asString(), "HOMEFILE://case1");
  orva::win::SetDesktopOpener(L"");
}

}  // namespace
}  // namespace orva::test
