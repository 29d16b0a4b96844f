// The local resource catalogue: merging by file name, the order and
// duplicates it keeps, removal and retitling, and its round trip through
// the settings' local file list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/settings/app_settings.h"
#include "core/text/program_paths.h"
#include "resource/listbar/local_catalogue.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// Runs catalogues on a settings object rooted in a temporary program folder. Changes go through
// the catalogue's own methods, and the entries found under a category key are then compared. A
// second catalogue on the same settings shows what was stored, since the two share nothing else.
// Tests that rename, prune or pack also create real files, because those operations look at the
// disk.
class LocalCatalogueTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The folder for the settings is made before the settings object that is rooted above it.
    std::filesystem::create_directories(Root() / "Setting");
    m_settings = std::make_unique<CAppSettings>(Root().wstring());
  }
  static std::vector<std::wstring> Names(const std::vector<SLocalResourceEntry>& entries) {
    std::vector<std::wstring> names;
    for (const SLocalResourceEntry& entry : entries) names.push_back(entry.name);
    return names;
  }
  std::unique_ptr<CAppSettings> m_settings;
};

TEST_F(LocalCatalogueTest, MergingKeepsCaselessNameOrderAndOneEntryPerExactName) {
  CLocalCatalogue catalogue(m_settings.get());
  const std::wstring video = LocalCategoryKey(2);
  // Given as b then A and listed as A then b, so a merge sorts its input without regard to case.
  ASSERT_TRUE(catalogue.MergeLocalEntries(video, {{L"g1", L"c1", L"/v/b.mp4", L"", 53}, {L"g1", L"c1", L"/v/A.mp4", L"", 53}}));
  // A name listed already takes the new chapter, title and type and keeps its guid;
  // a name that differs only in case is another file on this system, kept beside it.
  ASSERT_TRUE(catalogue.MergeLocalEntries(video, {{L"g2", L"c2", L"/v/b.mp4", L"Bee", 53},
                                      {L"g2", L"c2", L"/v/a.MP4", L"", 53},
                                      {L"g2", L"c2", L"/v/c.mp4", L"", 53}}));
  const auto& entries = *catalogue.FindLocalCategory(video);
  EXPECT_EQ(Names(entries), (std::vector<std::wstring>{L"/v/A.mp4", L"/v/a.MP4", L"/v/b.mp4", L"/v/c.mp4"}));
  // Index 2 is b.mp4, behind the two spellings of a.mp4. It was merged twice: the guid is from the
  // first time, the chapter and title from the second.
  EXPECT_EQ(entries[2].guid, L"g1");
  EXPECT_EQ(entries[2].chapter, L"c2");
  EXPECT_EQ(entries[2].title, L"Bee");
  EXPECT_FALSE(catalogue.MergeLocalEntries(L"no such category", {{L"", L"", L"/v/d.mp4", L"", 53}}));
  EXPECT_TRUE(catalogue.MergeLocalEntriesAt(9, {{L"", L"", L"/d/deck.odp", L"", 60}}));
  // Index 9 is the last category and 10 is refused. A negative index gives a null key, which must
  // not be turned into a string.
  EXPECT_FALSE(catalogue.MergeLocalEntriesAt(10, {{L"", L"", L"/d/deck.odp", L"", 60}}));
  EXPECT_EQ(LocalCategoryKey(-1), nullptr);
}

TEST_F(LocalCatalogueTest, RemovingAndRetitlingAreSavedAndReadBack) {
  CLocalCatalogue catalogue(m_settings.get());
  const std::wstring image = LocalCategoryKey(3);
  catalogue.MergeLocalEntries(image, {{L"", L"", L"/p/one.png", L"", 54}, {L"", L"", L"/p/two.png", L"", 54}});
  // Receives the number of entries left in the category after a removal. Starting at -1 keeps an
  // untouched value apart from a real count.
  int left = -1;
  EXPECT_FALSE(catalogue.RemoveLocalEntry(image, L"/p/ONE.png", &left)) << "removal matches the name exactly";
  EXPECT_TRUE(catalogue.RemoveLocalEntry(image, L"/p/one.png", &left));
  EXPECT_EQ(left, 1);
  EXPECT_FALSE(catalogue.Retitle(image, L"/P/TWO.PNG", L"x")) << "retitling matches the name exactly too";
  EXPECT_TRUE(catalogue.Retitle(image, L"/p/two.png", L"Second picture"));
  EXPECT_FALSE(catalogue.Retitle(image, L"/p/three.png", L"x"));

  // No save is called in between, so removing and retitling must have written the list to the
  // settings themselves.
  CLocalCatalogue reread(m_settings.get());
  ASSERT_TRUE(reread.Load());
  ASSERT_EQ(reread.FindLocalCategory(image)->size(), 1u);
  EXPECT_EQ(reread.FindLocalCategory(image)->front().title, L"Second picture");
  // Loading provides a list for each category key, also for those that never held an entry, so
  // looking one up gives no null.
  for (int i = 0; i < kLocalCategoryKeys; ++i) EXPECT_NE(reread.FindLocalCategory(LocalCategoryKey(i)), nullptr) << i;
}

TEST_F(LocalCatalogueTest, ARenameStaysInItsFolderAndNeverReplacesAFile) {
  const std::filesystem::path folder = Root() / "clips";
  std::filesystem::create_directories(folder);
  // Each file holds its own name as text, which later tells whether another file was moved over
  // it.
  for (const char* name : {"a.mp4", "taken.mp4"}) std::ofstream(folder / name) << name;
  CLocalCatalogue catalogue(m_settings.get());
  const std::wstring video = LocalCategoryKey(2);
  const std::wstring a = (folder / "a.mp4").wstring();
  catalogue.MergeLocalEntries(video, {{L"", L"", a, L"a", 53}});
  // The first two titles would leave the folder or go into another, the next two name no file, and
  // the last becomes taken.mp4, which exists. Each refusal must leave the entry under its old
  // name, or the later calls would not find it.
  for (const wchar_t* title : {L"../x", L"sub/x", L"..", L"", L"taken"}) {
    EXPECT_FALSE(catalogue.RenameLocalEntry(video, a, title)) << title;
  }
  // The length is given because a string built from the literal alone would end at the null and
  // become "x", a title that is allowed.
  EXPECT_FALSE(catalogue.RenameLocalEntry(video, a, std::wstring(L"x\0y", 3)));
  std::string kept;
  std::ifstream(folder / "taken.mp4") >> kept;
  EXPECT_EQ(kept, "taken.mp4") << "the file at the new name was left alone";
  ASSERT_TRUE(catalogue.RenameLocalEntry(video, a, L"b"));
  EXPECT_TRUE(std::filesystem::exists(folder / "b.mp4"));
  // The title has no extension; the new file name keeps the .mp4 of the old one.
  EXPECT_EQ(catalogue.FindLocalCategory(video)->front().name, (folder / "b.mp4").wstring());
  EXPECT_EQ(catalogue.FindLocalCategory(video)->front().title, L"b");
}

TEST_F(LocalCatalogueTest, PruningKeepsExistingFilesAndExerciseFoldersAndPackedVRIsAddedOnce) {
  const std::filesystem::path tree = Root() / "tree";
  std::filesystem::create_directories(tree / "exercise");
  std::filesystem::create_directories(tree / "vr");
  std::ofstream(tree / "kept.mp4") << "v";
  std::ofstream(tree / "vr" / "Ocean.zvvr") << "z";
  std::ofstream(tree / "vr" / "notes.txt") << "t";
  CLocalCatalogue catalogue(m_settings.get());
  const auto path = [&](const char* name) { return (tree / name).wstring(); };
  catalogue.MergeLocalEntries(LocalCategoryKey(2), {{L"", L"", path("kept.mp4"), L"", 53}, {L"", L"", path("gone.mp4"), L"", 53}});
  // In this category an entry must be a folder, so kept.mp4 goes although the file exists, while
  // the same path stays in the video category.
  catalogue.MergeLocalEntries(LocalCategoryKey(6), {{L"", L"", path("exercise"), L"", 57}, {L"", L"", path("kept.mp4"), L"", 57}});
  catalogue.Prune();
  EXPECT_EQ(Names(*catalogue.FindLocalCategory(LocalCategoryKey(2))), std::vector<std::wstring>{path("kept.mp4")});
  EXPECT_EQ(Names(*catalogue.FindLocalCategory(LocalCategoryKey(6))), std::vector<std::wstring>{path("exercise")})
      << "an exercise entry is a folder";
  // Returns how many entries were added. Only the .zvvr file counts, notes.txt is passed over, and
  // the second call finds the package listed already.
  EXPECT_EQ(catalogue.AddPackedVR((tree / "vr").wstring(), L"g", L"Chapter"), 1);
  EXPECT_EQ(catalogue.AddPackedVR((tree / "vr").wstring(), L"g", L"Chapter"), 0);
  const SLocalResourceEntry& vr = catalogue.FindLocalCategory(LocalCategoryKey(8))->front();
  // The title is the file name without its extension.
  EXPECT_EQ(vr.title, L"Ocean");
  EXPECT_EQ(vr.type, 59);
  EXPECT_EQ(vr.guid, L"g");
}

// Teachers name their files in Chinese: such names are kept, renamed to and pruned as any other.
TEST_F(LocalCatalogueTest, FilesNamedInChineseAreRenamedPrunedAndPackedLikeAnyOther) {
  const std::filesystem::path tree = Root() / "\xE8\xAF\xBE\xE4\xBB\xB6";  // 课件
  std::filesystem::create_directories(tree);
  std::ofstream(tree / "\xE7\xBB\x86\xE8\x83\x9E.mp4") << "v";  // 细胞
  std::ofstream(tree / "\xE6\xB5\xB7\xE6\xB4\x8B.zvvr") << "z";  // 海洋
  CLocalCatalogue catalogue(m_settings.get());
  const std::wstring video = LocalCategoryKey(2);
  // The narrow literals above name the files on disk by their UTF-8 bytes, while the catalogue
  // holds wide text. FromFsPath turns the first form into the second.
  const std::wstring cells = FromFsPath(tree) + L"/\u7EC6\u80DE.mp4";
  catalogue.MergeLocalEntries(video, {{L"", L"", cells, L"", 53}});
  ASSERT_TRUE(catalogue.RenameLocalEntry(video, cells, L"\u7EC6\u80DE\u819C"));  // 细胞膜
  // Pruning has to turn the wide name back into a path to look for the file. If that conversion
  // failed, the entry just renamed would be dropped.
  catalogue.Prune();
  ASSERT_EQ(catalogue.FindLocalCategory(video)->size(), 1u) << "the renamed file was pruned";
  EXPECT_EQ(catalogue.FindLocalCategory(video)->front().name, FromFsPath(tree) + L"/\u7EC6\u80DE\u819C.mp4");
  EXPECT_TRUE(std::filesystem::exists(tree / "\xE7\xBB\x86\xE8\x83\x9E\xE8\x86\x9C.mp4"));
  // The folder also holds the renamed .mp4, which is not a package, so the count is 1.
  EXPECT_EQ(catalogue.AddPackedVR(FromFsPath(tree), L"g", L"Chapter"), 1);
  EXPECT_EQ(catalogue.FindLocalCategory(LocalCategoryKey(8))->front().title, L"\u6D77\u6D0B");
}

}  // namespace
}  // namespace orva::test
