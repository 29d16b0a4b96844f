/*
 * Drives the open, save and folder dialogs without a screen, by swapping the backend that shows
 * them. Most tests queue answers in a scripted backend, call a dialog function, and then look at
 * both the returned paths and the request the backend was given. A dialog shown with no answer
 * left in the queue counts as cancelled, which the tests use on purpose. The zenity tests install
 * the real command-line backend instead, pointed at a small shell script that records how it was
 * started.
 */
#include "core/files/file_dialog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/program_folder.h"

namespace {

using namespace std::string_literals;

class FileDialogTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    SetFileDialogBackend(m_script);
  }
  void TearDown() override {
    // The backend is process-wide, so it is taken out here, including one a test installed over
    // the script, before the base class ends the folder that its program may lie in.
    SetFileDialogBackend(nullptr);
    ProgramFolderTest::TearDown();
  }
  static SFileDialogAnswer Chose(std::vector<std::wstring> paths) { return {true, std::move(paths), false}; }
  std::shared_ptr<CScriptedFileDialog> m_script = std::make_shared<CScriptedFileDialog>();
};

TEST_F(FileDialogTest, OpenDialogAppendsChoicesAndKeepsTheFlagOnlyWhileShowing) {
  m_script->Answer(Chose({L"/d/a.png", L"/d/b.png"}));
  std::vector<std::wstring> paths = {L"/kept"};
  // The s suffix builds the string with its full length; as a plain literal it would end at the
  // first embedded null and lose all but the first label.
  const std::wstring filter = L"图片\0*.png;*.jpg\0All\0*.*\0\0"s;
  EXPECT_EQ(ShowOpenFileDialog(nullptr, OFN_ALLOWMULTISELECT, L"插入图片", filter, paths), 1);
  EXPECT_EQ(paths, (std::vector<std::wstring>{L"/kept", L"/d/a.png", L"/d/b.png"}));
  // The script notes the flag while the dialog is up, so 1 is the value during the call and the 0
  // below is the value after it.
  EXPECT_EQ(m_script->showingSeen, 1);
  EXPECT_EQ(FileDialogShowing, 0);
  const SFileDialogRequest& request = m_script->Requests().back();
  EXPECT_TRUE(request.multiSelect);
  // OFN_EXPLORER was not passed in; the dialog function adds it to the caller's flags.
  EXPECT_EQ(request.flags, OFN_ALLOWMULTISELECT | OFN_EXPLORER);
  EXPECT_EQ(request.filters, (std::vector<SFileFilter>{{L"图片", L"*.png;*.jpg"}, {L"All", L"*.*"}}));

  // The one queued answer is used up, so this call is cancelled and returns 0, distinct from the
  // -1 for a choice that is too large.
  EXPECT_EQ(ShowOpenFileDialog(nullptr, 0, L"t", filter, paths), 0) << "cancelled";
  // These are 300 paths of 500 characters, 150,000 in all, more than the dialog function accepts.
  m_script->Answer(Chose(std::vector<std::wstring>(300, std::wstring(500, L'x'))));
  EXPECT_EQ(ShowOpenFileDialog(nullptr, OFN_ALLOWMULTISELECT, L"t", filter, paths), -1);
  EXPECT_EQ(paths.size(), 3u) << "an overflowing choice adds nothing";
  EXPECT_EQ(FileDialogShowing, 0);
}

TEST_F(FileDialogTest, SaveDialogsAddTheirDefaultExtension) {
  const struct {
    bool courseware;
    std::wstring typed;
    std::wstring saved;
  } cases[] = {
      {false, L"/d/lesson", L"/d/lesson.pptx"},
      {false, L"/d/lesson.ppt", L"/d/lesson.ppt"},
      {false, L"/d.v2/lesson", L"/d.v2/lesson.pptx"},
      {true, L"/d/pack", L"/d/pack.zvpx"},
  };
  // The dot in the folder d.v2 must not pass for an extension, so that path still gains .pptx,
  // whereas a typed .ppt is kept as it is.
  for (const auto& c : cases) {
    m_script->Answer(Chose({c.typed}));
    std::wstring path;
    const bool saved = c.courseware
                           ? ShowSaveCoursewareDialog(L"PPT打包文件(*.zvpx)\0*.zvpx\0\0"s, 0, L"pack", path)
                           : ShowSavePresentationDialog(0, L"lesson", path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(path, c.saved);
    EXPECT_TRUE(m_script->Requests().back().save);
    // The courseware call passes one filter pair, yet its request carries three filters, so the
    // dialog function adds to the caller's list.
    EXPECT_EQ(m_script->Requests().back().filters.size(), c.courseware ? 3u : 2u);
  }
  std::wstring untouched = L"same";
  // With every answer consumed by the loop this is a cancelled save, which must leave the caller's
  // path alone.
  EXPECT_FALSE(ShowSavePresentationDialog(0, L"x", untouched));
  EXPECT_EQ(untouched, L"same");
}

TEST_F(FileDialogTest, TheFolderBrowserAsksForAFolderAndKeepsThePathWhenCancelled) {
  m_script->Answer(Chose({L"/data/lessons"}));
  std::wstring folder = L"before";
  ASSERT_TRUE(ShowFolderBrowser(nullptr, L"Choose", folder));
  EXPECT_EQ(folder, L"/data/lessons");
  EXPECT_TRUE(m_script->Requests().back().folder);
  EXPECT_EQ(m_script->Requests().back().title, L"Choose");
  EXPECT_FALSE(ShowFolderBrowser(nullptr, L"Choose", folder));
  EXPECT_EQ(folder, L"/data/lessons");
  // ArgumentsFor only builds the command line, so the folder request can be checked without
  // starting the program.
  EXPECT_EQ(CZenityFileDialog("zenity").ArgumentsFor(m_script->Requests().back()),
            (std::vector<std::string>{"zenity", "--file-selection", "--title=Choose", "--directory"}));
}

TEST_F(FileDialogTest, ZenityGetsTheFiltersAsSeparateArgumentsAndItsAnswerIsRead) {
  // A stand-in for zenity that records its arguments and answers with two files.
  const std::filesystem::path fake = Root() / "fake-zenity";
  const std::filesystem::path record = Root() / "arguments";
  // The script writes one argument per line, then prints two paths, one with a space in it to show
  // that the answer is split at line ends only.
  std::ofstream(fake) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string()
                      << "'\nprintf '/d/a b.png\\n/d/c.png\\n'\n";
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  SetFileDialogBackend(std::make_shared<CZenityFileDialog>(fake.string()));
  std::vector<std::wstring> paths;
  // The title holds shell syntax, and its unchanged appearance in the record shows that no shell
  // expanded it on the way.
  ASSERT_EQ(ShowOpenFileDialog(nullptr, OFN_ALLOWMULTISELECT, L"选择 $(x)", L"图片\0*.png;*.jpg\0\0"s, paths), 1);
  EXPECT_EQ(paths, (std::vector<std::wstring>{L"/d/a b.png", L"/d/c.png"}));
  std::ifstream recorded(record);
  std::string all((std::istreambuf_iterator<char>(recorded)), std::istreambuf_iterator<char>());
  // The separator argument is itself a line break, so the record shows an empty line after it. The
  // semicolon between the patterns has become a space.
  EXPECT_EQ(all, "--file-selection\n--title=选择 $(x)\n--multiple\n--separator=\n\n--file-filter=图片 | *.png *.jpg\n");
  SetFileDialogBackend(std::make_shared<CZenityFileDialog>((Root() / "missing").string()));
  // A program that cannot be started gives the same 0 as a cancelled dialog.
  EXPECT_EQ(ShowOpenFileDialog(nullptr, 0, L"t", L"", paths), 0);
}

// The dialog's toolkit finds an in-memory settings store and no accessibility
// bridge, so it prints no desktop-settings warnings on the teacher's terminal;
// the rest of the environment (the display) reaches it unchanged.
TEST_F(FileDialogTest, ZenityStartsWithAQuietDesktopEnvironment) {
  const std::filesystem::path fake = Root() / "fake-zenity";
  const std::filesystem::path record = Root() / "environment";
  std::ofstream(fake) << "#!/bin/sh\nprintf '%s|%s|%s|%s\\n' \"$GSETTINGS_BACKEND\" \"$NO_AT_BRIDGE\" \"$GTK_A11Y\" "
                         "\"$DISPLAY\" > '"
                      << record.string() << "'\nprintf '/d/a.png\\n'\n";
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  // The parent's own setting is given a different value first, so that finding memory in the
  // record proves it was overridden for the child. DISPLAY is set to show the opposite, that it is
  // passed on.
  setenv("GSETTINGS_BACKEND", "dconf", 1);
  setenv("DISPLAY", ":77", 1);
  SetFileDialogBackend(std::make_shared<CZenityFileDialog>(fake.string()));
  std::vector<std::wstring> paths;
  ASSERT_EQ(ShowOpenFileDialog(nullptr, 0, L"t", L"", paths), 1);
  std::ifstream recorded(record);
  std::string line;
  std::getline(recorded, line);
  EXPECT_EQ(line, "memory|1|none|:77");
}

}  // namespace
