// Opening and creating presentations: the length limit, the dialogs' filters
// by host, a cancelled dialog, packs (refused, unpacked, reused) and a new
// presentation, with the host's opens as the control worker ran them.
#include <gtest/gtest.h>

#include "core/files/file_dialog.h"
#include "core/files/file_helpers.h"
#include "core/text/program_paths.h"
#include "tests/app/frame/opening_fixture.h"

namespace fs = std::filesystem;

namespace orva::test {
namespace {

// A path of exactly `length` characters below the test's folder.
std::wstring PathOfLength(const fs::path& folder, size_t length) {
  // Joining an empty name leaves a separator at the end, so the file name can be appended
  // directly.
  std::wstring path = Utf8ToWide((folder / "").string());
  // The 5 is the length of ".pptx". With a folder prefix of 40 characters and a length of 256, 211
  // letters are added: 40 + 211 + 5 = 256. The prefix and extension together must not exceed the
  // length, since the unsigned subtraction would wrap.
  path += std::wstring(length - path.size() - 5, L'a') + L".pptx";
  return path;
}

TEST_F(OpeningTest, APathOf256CharactersOpensAndOneOf257IsRefusedWithTheToast) {
  const std::wstring longest = PathOfLength(Home(), 256);
  const std::wstring tooLong = PathOfLength(Home(), 257);
  ASSERT_EQ(longest.size(), 256u);
  Deck(ToFsPath(longest));
  struct SCase {
    const char* name;
    std::function<void(const std::wstring&)> open;
  } cases[] = {
      {"OpenDoc", [this](const std::wstring& path) { frame->OpenDoc(path, 0); }},
      {"OpenChosenPresentation", [this](const std::wstring& path) { frame->OpenChosenPresentation(path); }},
  };
  for (SCase& c : cases) {
    SCOPED_TRACE(c.name);
    neighbours->Clear();
    show.calls.clear();
    opening->log->Clear();  // so that each case waits for its own open
    // Set beforehand so that the refusal can be seen to end the pending open.
    frame->m_bOpenPending = 1;
    c.open(tooLong);
    EXPECT_TRUE(Toasted("path too long"));
    EXPECT_EQ(frame->m_bOpenPending, 0);
    EXPECT_EQ(show.Count("Shade.Show(123035)"), 0) << "refused before anything is shown";
    c.open(longest);
    EXPECT_TRUE(WaitFor("Open(" + WideToUtf8(longest) + ")"));
    // The refused path showed no shade, so this single one belongs to the accepted path.
    EXPECT_EQ(show.Count("Shade.Show(123035)"), 1);
    // The empty argument shows that a plain presentation clears the pack path.
    EXPECT_EQ(show.Count("Package.SetPackPath()"), 1);
    EXPECT_FALSE(Logged("Open(" + WideToUtf8(tooLong) + ")"));
  }
  ASSERT_NE(frame->GetActiveDocument(), nullptr);
  EXPECT_EQ(std::wstring(frame->GetActiveDocument()->GetPathName()), longest);
}

TEST_F(OpeningTest, TheOpenDialogListsTheHostsKindsAndACancelledDialogChangesNothing) {
  auto dialog = std::make_shared<CScriptedFileDialog>();
  // The backend is installed for the whole program and not for this frame, so the test puts back
  // the default at its end.
  SetFileDialogBackend(dialog);
  // Reads the latest request, so it has to be called after the prompt it is meant to check.
  const auto patterns = [&] {
    std::vector<std::wstring> all;
    for (const SFileFilter& filter : dialog->Requests().back().filters) all.push_back(filter.pattern);
    return all;
  };
  const std::vector<std::wstring> powerPoint = {L"*.pptx;*.ppt;*.zvpx", L"*.pptx", L"*.ppt", L"*.zvpx"};
  const std::vector<std::wstring> suite = {L"*.odp;*.pptx;*.ppt;*.zvpx;*.dps", L"*.odp", L"*.pptx", L"*.ppt",
                                           L"*.zvpx", L"*.dps"};
  // No answer has been scripted yet, so this dialog and the next one end as cancelled.
  frame->PromptOpenPresentation();
  EXPECT_EQ(patterns(), powerPoint);
  EXPECT_EQ(dialog->Requests().back().title, L"Open a presentation");
  EXPECT_EQ(dialog->Requests().back().filters, CMainFrame::PowerPointOpenFilters());
  frame->PromptOpenAnyPresentation();
  EXPECT_EQ(patterns(), suite) << "the single-file dialog lists the suite's kinds in both hosts";
  EXPECT_TRUE(show.calls.empty()) << "cancelled dialogs open nothing";

  CPPTControllerManager::GetInstance()->ChangePPTMode(1);
  g_bPPTEmbedded = true;  // the suite's window, embedded again
  const std::wstring chosen = Deck(Home() / "lesson.odp", true);
  // The answer must be in place before the prompt, which takes it while it runs.
  dialog->Answer({true, {chosen}, false});
  frame->PromptOpenPresentation();
  EXPECT_EQ(patterns(), suite);
  EXPECT_TRUE(WaitFor("Open(" + WideToUtf8(chosen) + ")"));
  SetFileDialogBackend(nullptr);
}

TEST_F(OpeningTest, APackThatIsNoZipOrHoldsNoPresentationIsRefusedInPowerPoint) {
  PlaceZipLibrary();
  std::ofstream(Home() / "text.zvpx") << "not an archive";
  // A real archive with no presentation in it, where the first file is no archive at all. Both
  // must end in the same toast.
  WriteZip(Home() / "pictures.zvpx", {"a.png", "b.txt"});
  for (const char* name : {"text.zvpx", "pictures.zvpx"}) {
    SCOPED_TRACE(name);
    // Without clearing, the first pack's toast and shade would count for the second.
    neighbours->Clear();
    show.calls.clear();
    frame->OpenDoc(Utf8ToWide((Home() / name).string()), 0);
    EXPECT_TRUE(Toasted("no packs here"));
    EXPECT_EQ(show.Count("Shade.Close"), 1);
    for (const std::string& call : show.calls) EXPECT_EQ(call.find("Package.Unpack"), std::string::npos) << call;
  }
  // This wait is expected to run out. It gives a late open time to reach the log before the loop
  // below looks for one.
  EXPECT_FALSE(PumpMessagesUntil([&] { return opening->log->Calls().size() > 20; }, 300)) << "nothing else ran";
  for (const std::string& call : opening->log->Calls()) EXPECT_EQ(call.find("Open("), std::string::npos) << call;
}

TEST_F(OpeningTest, APackIsUnpackedOnceAndItsUnpackedCopyIsReused) {
  PlaceZipLibrary();
  const fs::path pack = Home() / "course.zvpx";
  WriteZip(pack, {"deck.pptx", "media/v.mp4"});
  const std::wstring packPath = Utf8ToWide(pack.string());
  // The unpack job's own folder: the cloud folder's PPTTemp, by the pack's digest.
  const std::wstring folder =
      Utf8ToWide((ToFsPath(GetZVCloudDirectory()) / "PPTTemp" / GetFileMd5(packPath) / "").string());

  frame->OpenChosenPresentation(packPath);
  // The first open only asks for the unpacking. The test itself then puts files in the folder, so
  // the second open finds a copy there.
  ASSERT_EQ(show.Count("Package.Unpack(" + WideToUtf8(packPath) + "," + WideToUtf8(folder) + ")"), 1)
      << testing::PrintToString(show.calls);
  EXPECT_TRUE(IsDirectoryPath(folder));

  // What the package's unpacking leaves behind, with an office lock file first.
  std::ofstream(ToFsPath(folder) / ".~lock.deck.pptx#") << "lock";
  Deck(ToFsPath(folder) / "deck.pptx");
  show.calls.clear();
  frame->OpenDoc(packPath, 0);
  // The lock file's name also contains "deck.pptx", so this exact path shows that the lock file
  // was not taken for the presentation.
  const std::string unpacked = WideToUtf8(folder) + "deck.pptx";
  EXPECT_TRUE(WaitFor("Open(" + unpacked + ")"));
  EXPECT_EQ(show.Count("Package.SetPackPath(" + WideToUtf8(packPath) + ")"), 1);
  for (const std::string& call : show.calls) EXPECT_EQ(call.find("Package.Unpack"), std::string::npos) << call;
  // Searching backwards from position 0 can only match at the very start, so the result is 0 for a
  // toast and never 0 for another call.
  for (const std::string& call : neighbours->Calls()) EXPECT_NE(call.rfind("Toast(", 0), 0u) << call;

  // The same pack while its copy is the pending document is refused.
  frame->m_strPendingOpenPath = Utf8ToWide(unpacked);
  frame->OpenDoc(packPath, 0);
  EXPECT_TRUE(Toasted("pack already open"));
}

TEST_F(OpeningTest, ANewPresentationEmbedsTheHostThenAsksForTheNewDocument) {
  frame->NewPresentation();
  ASSERT_TRUE(WaitFor("New"));
  const std::vector<std::string> calls = opening->log->Calls();
  // A missing "Embed" fails here too: the search then gives the end of the list, which lies after
  // "New". With only "New" logged, the comparison would be 1 < 0.
  EXPECT_LT(std::find(calls.begin(), calls.end(), "Embed") - calls.begin(),
            std::find(calls.begin(), calls.end(), "New") - calls.begin());
}

TEST_F(OpeningTest, ThePendingOpenRestoresAMinimisedFrameFirst) {
  ::ShowWindow(frameWindow, SW_MINIMIZE);
  // Makes sure the frame really starts minimised, or the check after the command would prove
  // nothing.
  ASSERT_TRUE(::IsIconic(frameWindow));
  frame->m_strPendingOpenPath = Deck(Home() / "pending.pptx");
  // The message is handled before SendMessage returns, so the restored frame can be checked at
  // once. The host's open runs on the control worker and has to be waited for.
  frame->SendMessage(WM_COMMAND, 0x110001, 0);
  EXPECT_FALSE(::IsIconic(frameWindow));
  EXPECT_TRUE(WaitFor("Open(" + WideToUtf8(frame->m_strPendingOpenPath) + ")"));
}

}  // namespace
}  // namespace orva::test
