// What the shell's opener hands to the desktop: regular documents only.
#include "app/tools/open_file_with_shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/text/program_paths.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own files under Home() and asks about them by path. An empty answer from
// WhyNotOpenable means the file may be opened, any text is the reason for refusing it.
class OpenFileWithShellTest : public ProgramFolderTest {
 protected:
  // The stream is a temporary, so the content is written and the file closed before its
  // permissions change or its path is returned.
  std::wstring Make(const std::string& name, const std::string& content, bool executable = false) {
    const fs::path file = Home() / name;
    std::ofstream(file) << content;
    if (executable) fs::permissions(file, fs::perms::owner_exec, fs::perm_options::add);
    return FromFsPath(file);
  }
};

TEST_F(OpenFileWithShellTest, OnlyRegularDocumentsMayBeOpened) {
  const std::wstring document = Make("lesson.pdf", "%PDF-1.4");
  // The link points at a document that is openable itself, so a refusal can only come from its
  // being a link.
  fs::create_symlink(ToFsPath(document), Home() / "link.pdf");
  fs::create_directory(Home() / "folder.pdf");
  const struct {
    const char* what;
    std::wstring path;
    bool openable;
  } cases[] = {
      {"a document", document, true},
      {"a document in capitals", Make("NOTES.TXT", "text"), true},
      {"a program", Make("tool.pdf", "\x7f" "ELF", true), false},
      {"a desktop entry", Make("start.Desktop", "[Desktop Entry]"), false},
      {"a shell script by its name", Make("run.sh", "echo"), false},
      {"a script by its first line", Make("notes.txt~", "#!/bin/sh\necho"), false},
      {"a link", FromFsPath(Home() / "link.pdf"), false},
      {"a folder", FromFsPath(Home() / "folder.pdf"), false},
      {"nothing", FromFsPath(Home() / "gone.pdf"), false},
  };
  // Only whether a reason is given is compared, so its wording may change freely.
  for (const auto& item : cases) {
    EXPECT_EQ(WhyNotOpenable(item.path).empty(), item.openable) << item.what;
  }
}

TEST_F(OpenFileWithShellTest, ARefusedFileNeverReachesTheDesktop) {
  EXPECT_FALSE(OpenDocumentWithDesktop(Make("start.desktop", "[Desktop Entry]\nExec=touch pwned")));
  EXPECT_FALSE(fs::exists(Home() / "pwned"));
}

}  // namespace
}  // namespace orva::test
