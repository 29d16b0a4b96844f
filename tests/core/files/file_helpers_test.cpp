/*
 * Exercises the path and file helpers, first on plain strings and then on real files under the
 * fixture's temporary folder. At turns a relative name into the wide path the helpers take, so the
 * same tree can be built with the helpers or with std::filesystem and read back by either. The
 * later tests fix which files a search for a presentation may return, and how links, unreadable
 * files and failed writes are treated. Several expectations depend on files written earlier in the
 * same test, so the order of the steps matters.
 */
#include "core/files/file_helpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "tests/support/program_folder.h"

namespace {

// A path with no separator comes back whole as both folder and name. The extension is taken after
// the last dot of the name, so y.tar.gz gives gz, and the dot in the folder e.f gives none.
TEST(PathPiecesTest, FoldersNamesAndExtensions) {
  const struct {
    std::wstring path, folder, name, extension;
  } cases[] = {
      {L"C:\\a\\b.pptx", L"C:\\a\\", L"b.pptx", L"pptx"},
      {L"/d/e.f/g", L"/d/e.f/", L"g", L""},
      {L"http://h/x/y.tar.gz", L"http://h/x/", L"y.tar.gz", L"gz"},
      {L"plain", L"plain", L"plain", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetFolderOfPath(c.path), c.folder) << c.path;
    EXPECT_EQ(GetFileNameFromPath(c.path), c.name) << c.path;
    EXPECT_EQ(GetFileExtension(c.path), c.extension) << c.path;
  }
  std::wstring name = L"kept", extension = L"kept";
  SplitFileNameAndExtension(L"nofolder.txt", name, extension);
  // Without a folder in the path the split does nothing, and both outputs keep their earlier
  // values.
  EXPECT_EQ(name + extension, L"keptkept");
  SplitFileNameAndExtension(L"/d/a.b.c", name, extension);
  // This split is at the first dot, unlike GetFileExtension, which would give c for the same path.
  EXPECT_EQ(name, L"a");
  EXPECT_EQ(extension, L"b.c");
  SplitFileNameAndExtension(L"/d/" + std::wstring(60, L'n') + L".x", name, extension);
  // The name is cut to 50 characters, so the 60 given here do not all survive.
  EXPECT_EQ(name.size(), 50u);
  EXPECT_TRUE(IsPackedPresentationFile(L"/d/Lesson.ZvPx"));
  // The extension is matched without regard to case but needs its dot; a file merely named zvpx is
  // not a package.
  EXPECT_FALSE(IsPackedPresentationFile(L"/d/zvpx"));
  EXPECT_EQ(TrimRightChars(L"/d/e\\\\", L"\\/"), L"/d/e");
}

class FileHelpersTest : public orva::test::ProgramFolderTest {
 protected:
  std::wstring At(const std::string& relative) const { return FromFsPath(Root() / relative); }
};

TEST_F(FileHelpersTest, WritesCreateFoldersAndReportFailure) {
  ASSERT_TRUE(WriteBinaryFile(At("w/x/y/data.bin"), "abc", 3));
  EXPECT_EQ(ReadWholeFile(At("w/x/y/data.bin"), true), "abc");
  // The last component is taken as a file name, so only c/d is created, as the next two checks
  // show.
  EXPECT_TRUE(CreateDirectories(At("c/d/file.txt")));
  EXPECT_TRUE(IsDirectoryPath(At("c/d")));
  EXPECT_FALSE(FileExists(At("c/d/file.txt")));
  EXPECT_FALSE(CreateDirectoryTree(L"/ab"));
  // A regular file stands where a folder would be needed, so creation under it fails for any user,
  // the superuser included.
  std::ofstream(Root() / "blocker") << "x";
  EXPECT_FALSE(WriteBinaryFile(At("blocker/data.bin"), "abc", 3)) << "a failed write is reported";
  EXPECT_FALSE(CreateDirectories(At("blocker/sub/file.txt")));
  EXPECT_EQ(GetFileMd5(At("w/x/y/data.bin")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(GetFileMd5(At("missing")), "");
}

TEST_F(FileHelpersTest, FolderCopyListingAndDeletion) {
  WriteBinaryFile(At("src/a.TXT"), "1", 1);
  WriteBinaryFile(At("src/b.png"), "2", 1);
  WriteBinaryFile(At("src/sub/c.txt"), "3", 1);
  std::wstring failed;
  ASSERT_TRUE(CopyFolder(At("src"), At("dst"), failed));
  EXPECT_EQ(ReadWholeFile(At("dst/sub/c.txt"), false), "3");
  // The old entry must be gone afterwards: the listing replaces the vector's content and does not
  // append to it.
  std::vector<std::wstring> files = {L"stale"};
  // The trailing slash must not be doubled in the result, and txt must match a.TXT. The file
  // sub/c.txt is left out because subfolders are not entered.
  ListFilesInFolder(files, At("dst") + L"/", L"txt");
  EXPECT_EQ(files, (std::vector<std::wstring>{At("dst/a.TXT")}));
  ListFilesInFolder(files, At("dst"), L"");
  EXPECT_EQ(files.size(), 2u);
  EXPECT_FALSE(DeleteFolder(L" /ab "));
  EXPECT_TRUE(DeleteFolder(At("dst")));
  EXPECT_FALSE(FileExists(At("dst")));
}

TEST_F(FileHelpersTest, UnreadableFilesAreListedAsLocked) {
  WriteBinaryFile(At("pack/open.txt"), "1", 1);
  WriteBinaryFile(At("pack/deep/held.txt"), "2", 1);
  ::chmod((Root() / "pack/deep/held.txt").c_str(), 0);
  std::vector<std::wstring> locked;
  FindLockedFiles(At("pack"), locked);
  // Mode 0 does not stop the superuser from reading, so the expected result depends on who runs
  // the test.
  if (::geteuid() == 0) {
    EXPECT_TRUE(locked.empty()) << "the superuser reads every file";
  } else {
    EXPECT_EQ(locked, (std::vector<std::wstring>{At("pack/deep/held.txt")}));
  }
}

TEST_F(FileHelpersTest, UnpackedPresentationIsFoundBesideLockFiles) {
  WriteBinaryFile(At("lesson.zvpx"), "abc", 3);
  // The folder is named after the MD5 of the package's bytes, here abc, the same digest that
  // GetFileMd5 gives above.
  const std::string folder = "cache/PPTTemp/900150983cd24fb0d6963f7d28e17f72/";
  WriteBinaryFile(At(folder + "~$lesson.pptx"), "", 0);
  // A name starting with ~$ marks an editor's lock file, so it does not count as the unpacked
  // presentation even when it is the only file there.
  EXPECT_EQ(FindUnpackedPresentation(At("lesson.zvpx"), At("cache")), L"");
  WriteBinaryFile(At(folder + "lesson.pptx"), "p", 1);
  EXPECT_EQ(FindUnpackedPresentation(At("lesson.zvpx"), At("cache")), At(folder + "lesson.pptx"));
}

}  // namespace

namespace {

TEST(AppDataFolderTest, ComesFromAppDataOrTheXdgFolder) {
  setenv("APPDATA", "/roaming/user/", 1);
  // APPDATA wins while it is set and loses its trailing slash; XDG_DATA_HOME is consulted once it
  // is unset.
  EXPECT_EQ(GetAppDataFolder(), L"/roaming/user");
  EXPECT_EQ(GetPowerPointUserFolder(), L"/roaming/user/Microsoft/PowerPoint/");
  unsetenv("APPDATA");
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(GetAppDataFolder(), L"/xdg/data");
}

TEST_F(FileHelpersTest, UnreadableFilesAreCollectedWhoeverRunsTheTest) {
  // The kernel refuses reading a write-only setting even to the superuser.
  std::vector<std::wstring> unreadable;
  CollectUnreadableFiles(L"/proc/sys/vm", unreadable);
  EXPECT_NE(std::find(unreadable.begin(), unreadable.end(), L"/proc/sys/vm/drop_caches"), unreadable.end());
  // The readable neighbour in the same folder shows that files are tested one by one and not
  // listed wholesale.
  EXPECT_EQ(std::find(unreadable.begin(), unreadable.end(), L"/proc/sys/vm/swappiness"), unreadable.end());
}

TEST_F(FileHelpersTest, AFolderCopyTakesRegularFilesAndNeverFollowsLinks) {
  WriteBinaryFile(At("src/a.txt"), "1", 1);
  // One link leads to a folder and one to a file. Both are left out without making the copy fail,
  // so nothing outside src is pulled into dst.
  std::filesystem::create_symlink("/etc", Root() / "src" / "etc");
  std::filesystem::create_symlink("/etc/hostname", Root() / "src" / "host");
  std::wstring failed;
  ASSERT_TRUE(CopyFolder(At("src"), At("dst"), failed)) << WideToUtf8(failed);
  std::vector<std::wstring> files;
  ListFilesInFolder(files, At("dst"), L"");
  EXPECT_EQ(files, (std::vector<std::wstring>{At("dst/a.txt")}));
  EXPECT_FALSE(FileExists(At("dst/etc")));
}

TEST_F(FileHelpersTest, ThePresentationOfAFolderIsTheFirstInSortedOrder) {
  // The files are created out of order, so a.pptx can only come first through sorting. Both lock
  // file forms would sort before it and have to be skipped.
  for (const char* name : {"b.pptx", "~$a.pptx", "a.txt", ".~lock.a.pptx#", "a.pptx"}) {
    WriteBinaryFile(At(std::string("deck/") + name), "x", 1);
  }
  EXPECT_EQ(FindPresentationInFolder(At("deck")), L"a.pptx");
  EXPECT_EQ(FindPresentationInFolder(At("absent")), L"");
}

// What a refused unpack leaves, or another hand plants, beside no deck at all.
TEST_F(FileHelpersTest, OnlyARegularFileWithAPresentationsExtensionIsTheFoldersPresentation) {
  WriteBinaryFile(At("left/notes.ppt.txt"), "x", 1);
  // Writing inner.txt makes a.pptx a folder, so its name fits but its type does not. The link
  // b.ppt fails in the same way, and notes.ppt.txt really ends in txt.
  WriteBinaryFile(At("left/a.pptx/inner.txt"), "x", 1);
  std::filesystem::create_symlink("/etc/hostname", Root() / "left" / "b.ppt");
  EXPECT_EQ(FindPresentationInFolder(At("left")), L"");
  WriteBinaryFile(At("left/Z.PPT"), "x", 1);
  // The extension matches in capitals too, and the name is returned with its case as stored.
  EXPECT_EQ(FindPresentationInFolder(At("left")), L"Z.PPT");
}

}  // namespace
