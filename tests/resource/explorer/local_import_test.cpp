// The group explorer's local categories with real files: what an import
// chosen or dropped takes into the catalogue (saved to the local file list),
// its paced progress, the refusal of a second import while one runs, and
// what a category shows of files that are gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/settings/app_settings.h"
#include "core/events/event_ids.h"
#include "core/files/file_dialog.h"
#include "app/controls/more_button_layouts.h"
#include "platform/dui/progress_ui.h"
#include "platform/win/drop_files.h"
#include "platform/win/pointer_input.h"
#include "resource/card/skin/local_media_items.h"
#include "resource/explorer/local_import_run.h"
#include "tests/core/ui_pump.h"
#include "tests/support/window_pump.h"
#include "tests/resource/explorer/explorer_fixture.h"
#include "tests/support/recording_explorer_neighbours.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// Runs imports of real files under the test's root folder and compares the catalogue in memory,
// the list saved through the settings, and the cards shown. A test opens a category with
// ShowCategory, starts an import by drop, button or StartImport, and pumps messages until
// IsImporting() turns false before it reads the outcome. Two numberings meet here: the catalogue
// index is the category less 51, so category 53 is index 2 and category 59 is index 8.
class LocalImportTest : public ExplorerTest {
 protected:
  void SetUp() override {
    ExplorerTest::SetUp();
    fs::create_directories(Root() / "Setting");
    // File() opens its stream inside this tree and an ofstream creates no folders, so they must
    // exist first. The inner folder also serves as a dropped item that is not a file.
    fs::create_directories(Root() / "files" / "interaction");
    m_settings = std::make_unique<CAppSettings>(Root().wstring());
    m_catalogue = std::make_unique<CLocalCatalogue>(m_settings.get());
    m_catalogue->Load();
    Group().SetLocalCatalogue(m_catalogue.get());
  }
  void TearDown() override {
    // No import may outlive its test: the next one would be refused.
    PumpUntil([&] { return !Group().IsImporting(); });
    // The explorer was given a bare pointer, so it is taken back while both the explorer and the
    // catalogue still exist.
    Group().SetLocalCatalogue(nullptr);
    ExplorerTest::TearDown();
  }
  std::wstring File(const std::string& name) {
    const fs::path path = Root() / "files" / name;
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the path is returned.
    std::ofstream(path) << "content of " << name;
    return path.wstring();
  }
  void ShowCategory(int category, int count) {
    CByteStream list(256);
    // The stream holds the count, the catalogue key and the caption, in that order. The count is
    // only what the list claims: a test passes 2 with one file gone, and the header then shows 1.
    list.WriteInt(count);
    list.WriteWString(LocalCategoryKey(category - 51));
    list.WriteWString(L"Local files");
    list.position = 0;
    Group().ResetCategory();
    Group().FillCards(category, &list, nullptr, 1);
  }
  std::vector<std::wstring> Names(int index) {
    std::vector<std::wstring> names;
    // The lookup is dereferenced unchecked, so the index must name a category the catalogue has.
    // Names come back in catalogue order, which lets tests check sorting.
    for (const SLocalResourceEntry& entry : *m_catalogue->FindLocalCategory(LocalCategoryKey(index))) {
      names.push_back(fs::path(entry.name).filename().wstring());
    }
    return names;
  }
  // What the saved local file list holds under the category.
  size_t Saved(int index) {
    LocalFileMap stored;
    // Reads the list back through the settings instead of asking the catalogue, so a change that
    // was never saved shows up as a difference from Names(). A failed load counts as 0.
    if (!m_settings->LoadLocalFileList(stored)) return 0;
    return stored[LocalCategoryKey(index)].size();
  }
  // The video cards anywhere inside the container.
  static int VideoCards(DuiLib::CContainerUI* container) {
    int cards = 0;
    for (DuiLib::CControlUI* control : container->Items()) {
      // A video card is counted and not searched further; any other container is entered, so cards
      // are found however deeply the rows nest them.
      if (dynamic_cast<CLocalVideoItemUI*>(control)) {
        ++cards;
      } else if (auto* inner = dynamic_cast<DuiLib::CContainerUI*>(control)) {
        cards += VideoCards(inner);
      }
    }
    return cards;
  }
  CGrowVerticalLayoutUI* Content() { return Group().Content(); }

  std::unique_ptr<CAppSettings> m_settings;
  // Built on the bare settings pointer, so it is declared after m_settings and therefore destroyed
  // before it.
  std::unique_ptr<CLocalCatalogue> m_catalogue;
};

TEST_F(LocalImportTest, FilesDroppedOnLocalVideosShowTheirProgressAndJoinTheCatalogue) {
  ShowCategory(53, 0);
  ASSERT_NE(InGroup(L"EmptyLayout"), nullptr) << "an empty category invites an import";
  EXPECT_TRUE(InGroup(L"EmptyLayout")->IsVisible());
  // Three of the six qualify: one path does not exist, one is a picture and one is a folder. The
  // upper-case MP4 does count, so the extension is matched without regard to case.
  const std::vector<std::wstring> dropped = {
      File("lesson b.mp4"), File("lesson a.avi"),  (Root() / "files" / "gone.mp4").wstring(),
      File("picture.png"), (Root() / "files" / "interaction").wstring(), File("lesson c.MP4"),
  };
  ASSERT_EQ(orva::win::DropFilesOnWindow(Group().GetHWND(), dropped, POINT{20, 20}), Group().GetHWND());
  ASSERT_TRUE(PumpUntil([&] { return Group().IsImporting(); }));
  EXPECT_FALSE(Group().StartImport({File("another.mp4")})) << "a second import waits for the first";
  std::wstring lastProgress;
  ASSERT_TRUE(PumpUntil([&] {
    // The label can vanish when the category is shown again, so its text is copied on every poll
    // and the last one seen is checked afterwards.
    if (DuiLib::CControlUI* count = InGroup(L"CountLbl")) lastProgress = count->GetText().Str();
    return !Group().IsImporting();
  }));
  EXPECT_NE(lastProgress.find(L"/3"), std::wstring::npos) << "three of the six are files of video";
  // Dropped in the order b, a, c but listed as a, b, c.
  EXPECT_EQ(Names(2), (std::vector<std::wstring>{L"lesson a.avi", L"lesson b.mp4", L"lesson c.MP4"}));
  EXPECT_EQ(Saved(2), 3u);
  for (const SLocalResourceEntry& entry : *m_catalogue->FindLocalCategory(LocalCategoryKey(2))) EXPECT_EQ(entry.type, 53);
  // The category is shown again with its new files.
  EXPECT_EQ(InGroup(L"type_count")->GetText(), L"3");
  EXPECT_EQ(VideoCards(Content()), 3);
  EXPECT_EQ(InGroup(L"EmptyLayout"), nullptr);
}

TEST_F(LocalImportTest, TheImportButtonPressedWithThePointerOpensTheDialogAfterItsClickAndImportsTheFilesChosen) {
  // Shared with the backend, so the test can still read the recorded requests after handing the
  // dialog over.
  auto dialog = std::make_shared<CScriptedFileDialog>();
  SFileDialogAnswer answer;
  answer.confirmed = true;
  answer.paths = {File("first.mp4"), File("second.mp4")};
  dialog->Answer(answer);
  SetFileDialogBackend(dialog);
  ShowCategory(53, 0);
  RECT client{};
  ::GetClientRect(Group().GetHWND(), &client);
  // Lays out the window at its client size, so that the button has a real rectangle for the
  // pointer to aim at.
  Group().GetPaintManager().GetRoot()->SetPos(client);
  ASSERT_NE(InGroup(L"ImportBtn"), nullptr);
  const RECT at = InGroup(L"ImportBtn")->GetPos();
  const LPARAM point = MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2);
  ::SendMessage(Group().GetHWND(), WM_MOUSEMOVE, 0, point);
  ::SendMessage(Group().GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, point);
  ::SendMessage(Group().GetHWND(), WM_LBUTTONUP, 0, point);
  // The import takes the view that holds the button away, so its dialog waits for the click to end.
  EXPECT_TRUE(dialog->Requests().empty());
  // Waiting for the import to end is not enough, as that already holds before the dialog opens;
  // the request must have been seen too.
  ASSERT_TRUE(PumpUntil([&] { return !dialog->Requests().empty() && !Group().IsImporting(); }));
  SetFileDialogBackend(nullptr);
  EXPECT_EQ(Names(2), (std::vector<std::wstring>{L"first.mp4", L"second.mp4"}));
  EXPECT_EQ(VideoCards(Content()), 2);
}

TEST_F(LocalImportTest, ACancelledImportKeepsWhatItTookAndShowsNothingAgain) {
  ShowCategory(53, 0);
  std::vector<std::wstring> clips;
  for (int i = 0; i < 8; ++i) clips.push_back(File("clip" + std::to_string(i) + ".mp4"));
  ASSERT_TRUE(Group().StartImport(clips));
  Click(L"CancelBtn");
  ASSERT_TRUE(PumpUntil([&] { return !Group().IsImporting(); }));
  EXPECT_LT(Names(2).size(), clips.size()) << "the import stopped early";
  // How many clips get in before the cancel takes effect is left open. What matters is that the
  // saved list and the catalogue agree on the number.
  EXPECT_EQ(Saved(2), Names(2).size());
  EXPECT_NE(InGroup(L"ImportLayout"), nullptr) << "a cancelled import does not show the category again";
}

TEST_F(LocalImportTest, AnImportOfImportedResourcesFilesEachTypeInItsCategoryAndClosesThePanel) {
  ShowCategory(51, 0);
  ASSERT_TRUE(Group().StartImport({File("deck.odp"), File("clip.mp4"), File("photo.png"), File("notes.txt")}));
  ASSERT_TRUE(PumpUntil([&] { return !Group().IsImporting(); }));
  EXPECT_EQ(Names(9), (std::vector<std::wstring>{L"deck.odp"})) << "an office deck goes to the last category";
  EXPECT_EQ(Names(2), (std::vector<std::wstring>{L"clip.mp4"}));
  EXPECT_EQ(Names(3), (std::vector<std::wstring>{L"photo.png"}));
  // Index 0 is category 51 itself: the files are sorted into the categories of their types, and
  // the one the import started from keeps no entry.
  EXPECT_TRUE(Names(0).empty());
  EXPECT_FALSE(Group().IsShown());
}

TEST_F(LocalImportTest, TheVrCategoryTakesOnlyVrPacks) {
  ShowCategory(59, 0);
  ASSERT_TRUE(Group().StartImport({File("room.zvvr"), File("clip.mp4")}));
  ASSERT_TRUE(PumpUntil([&] { return !Group().IsImporting(); }));
  EXPECT_EQ(Names(8), (std::vector<std::wstring>{L"room.zvvr"}));
  // The earlier import has ended, so this refusal comes from the file type and not from an import
  // still running.
  EXPECT_FALSE(Group().StartImport({File("clip.mp4")})) << "nothing of the choice fits";
}

TEST_F(LocalImportTest, ADropOnACloudListImportsNothing) {
  CByteStream list(64);
  list.WriteInt(0);
  list.position = 0;
  Group().FillCards(3, &list, nullptr, 1);
  EXPECT_EQ(orva::win::DropFilesOnWindow(Group().GetHWND(), {File("clip.mp4")}, POINT{20, 20}), nullptr)
      << "a cloud list takes no drops";
  // A drop that still arrives is let go.
  ::PostMessage(Group().GetHWND(), WM_DROPFILES, 0, 0);
  // A posted message waits in the queue, so it must be pumped before the checks can say anything
  // about it.
  PumpWindowMessages();
  EXPECT_FALSE(Group().IsImporting());
  EXPECT_TRUE(Names(2).empty());
}

TEST_F(LocalImportTest, ACategoryWhoseFilesAreGoneShowsTheImportViewAndForgetsThem) {
  const std::wstring kept = File("kept.mp4");
  // Merging puts entries straight into the catalogue without an import, which is how a path that
  // does not exist can get in.
  m_catalogue->MergeLocalEntries(LocalCategoryKey(2), {{L"", L"", kept, L"", 53},
                                           {L"", L"", (Root() / "files" / "gone.mp4").wstring(), L"", 53}});
  ShowCategory(53, 2);
  EXPECT_EQ(InGroup(L"type_count")->GetText(), L"1");
  EXPECT_EQ(VideoCards(Content()), 1);
  EXPECT_EQ(Names(2), (std::vector<std::wstring>{L"kept.mp4"}));
  EXPECT_EQ(Saved(2), 1u) << "the catalogue forgets the file that is gone";
  // With its last file deleted from disk, the same category is filled again and must fall back to
  // the import view.
  fs::remove(kept);
  ShowCategory(53, 1);
  EXPECT_EQ(InGroup(L"type_count")->GetText(), L"0");
  EXPECT_NE(InGroup(L"EmptyLayout"), nullptr);
  EXPECT_TRUE(Names(2).empty());
}

TEST_F(LocalImportTest, ADeletedLocalCardLeavesTheCatalogueAndItsFileStays) {
  const std::wstring first = File("first.mp4");
  const std::wstring second = File("second.mp4");
  m_catalogue->MergeLocalEntries(LocalCategoryKey(2), {{L"", L"", first, L"", 53}, {L"", L"", second, L"", 53}});
  ShowCategory(53, 2);
  ASSERT_EQ(VideoCards(Content()), 2);
  BroadcastEvent(kDeleteCardEvent, 0, 0);  // the first card of the page, a local one
  EXPECT_EQ(Names(2), (std::vector<std::wstring>{L"second.mp4"}));
  EXPECT_EQ(Saved(2), 1u);
  EXPECT_TRUE(fs::exists(first)) << "the teacher's file stays where it is";
  EXPECT_EQ(InGroup(L"type_count")->GetText(), L"1");
  // The remaining card still answers to 1, its index from the fill; taking the first card away
  // does not renumber it. Sending 0 again would not name this card.
  BroadcastEvent(kDeleteCardEvent, 1, 0);
  EXPECT_TRUE(Names(2).empty());
  EXPECT_NE(InGroup(L"EmptyLayout"), nullptr) << "the last one gone, the category invites an import";
  BroadcastEvent(kDeleteCardEvent, 5, 0);  // no such card: nothing happens
}

TEST_F(LocalImportTest, ARenamedLocalCardChangesItsTitleOnly) {
  CRecordingExplorerNeighbours neighbours;
  const std::wstring clip = File("clip.mp4");
  m_catalogue->MergeLocalEntries(LocalCategoryKey(2), {{L"", L"", clip, L"", 53}});
  ShowCategory(53, 1);
  BroadcastEvent(kRenameCardEvent, 0, 0);  // cancelled
  EXPECT_EQ(m_catalogue->FindLocalCategory(LocalCategoryKey(2))->front().title, L"");
  neighbours.newName = L"Cells at work";
  BroadcastEvent(kRenameCardEvent, 0, 0);
  // The cancelled request is recorded as well, hence two calls. Both offer the file name without
  // its extension, because the first one changed nothing.
  EXPECT_EQ(neighbours.calls, (std::vector<std::string>{"rename 'clip'", "rename 'clip'"}));
  EXPECT_EQ(m_catalogue->FindLocalCategory(LocalCategoryKey(2))->front().title, L"Cells at work");
  EXPECT_TRUE(fs::exists(clip));
}

TEST_F(LocalImportTest, ADownloadedFileJoinsTheLocalCategoryItsEventNames) {
  const std::wstring clip = File("downloaded.mp4");
  // The texts are a title and then a path. To join, a case needs category 4, both texts and a file
  // that exists; the same clip under 8 or 0 must not reach index 2, the one list checked here.
  struct SCase {
    int category;
    std::vector<std::wstring> texts;
    bool joins;
  };
  const SCase cases[] = {
      {4, {L"Downloaded clip", clip}, true},
      {4, {L"Only a title"}, false},
      {4, {L"Gone", (Root() / "files" / "gone.mp4").wstring()}, false},
      {8, {L"Downloaded clip", clip}, false},
      {0, {L"Downloaded clip", clip}, false},
  };
  for (const SCase& c : cases) {
    // Emptied in memory only, so each case starts from 0 while the saved list keeps the first
    // case's file for the last check.
    m_catalogue->Folders()[LocalCategoryKey(2)].clear();
    CByteStream texts(256);
    for (const std::wstring& text : c.texts) texts.WriteWString(text);
    texts.position = 0;
    // The event carries the address of a stream local to this loop, so it has to be read before
    // the broadcast returns.
    BroadcastEvent(event_id::kResourceSavedLocally, c.category, reinterpret_cast<intptr_t>(&texts));
    EXPECT_EQ(m_catalogue->FindLocalCategory(LocalCategoryKey(2))->size(), c.joins ? 1u : 0u) << c.category << " " << c.texts.size();
  }
  BroadcastEvent(event_id::kResourceSavedLocally, 4, 0);  // no texts at all
  EXPECT_EQ(Saved(2), 1u) << "the first case's file was saved";
}

}  // namespace
}  // namespace orva::test
