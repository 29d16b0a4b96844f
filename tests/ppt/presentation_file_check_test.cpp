// Which files are turned away before the host is asked, and with which reason,
// for each host: the office suite reads zip and compound presentation files,
// the in-memory host its own documents, whole; a lock another user holds, a
// file cut short and a picture under a presentation's name never reach a host.
#include "ppt/manager/presentation_file_check.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/text/program_paths.h"
#include "tests/ppt/picture_files.h"
#include "tests/support/host_document.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

constexpr int kOffice = 1;
constexpr int kInMemory = 0;
const fs::path kDecks = ORVA_DECKS_DIR;

fs::path Copy(const fs::path& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  return to;
}

fs::path Truncated(const fs::path& from, const fs::path& to) {
  Copy(from, to);
  fs::resize_file(to, fs::file_size(from) / 2);
  return to;
}

fs::path Written(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The office's lock beside a file, as an office of the given user on the given machine writes it.
fs::path LockedBy(const fs::path& file, const std::string& user, const std::string& machine) {
  Written(file.parent_path() / (".~lock." + file.filename().string() + "#"),
          "Teacher," + user + "," + machine + ",16.12.2026 09:00,file:///home/" + user + "/.config/office;");
  return file;
}

std::string ThisUser() { return getpwuid(getuid())->pw_name; }

std::string ThisMachine() {
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

struct SCase {
  const char* what;
  std::function<fs::path(const fs::path& folder)> make;
  int host;
  int problem;
};

class PresentationFileCheckTest : public ProgramFolderTest {};

TEST_F(PresentationFileCheckTest, EachFileGetsTheReasonItsHostWouldRefuseItFor) {
  const SCase cases[] = {
      {"a presentation the office made", [](auto& f) { return Copy(kDecks / "lesson.pptx", f / "a.pptx"); }, kOffice,
       open_problem::kNone},
      {"an open document presentation", [](auto& f) { return Copy(kDecks / "lesson.odp", f / "a.odp"); }, kOffice,
       open_problem::kNone},
      {"an old compound presentation", [](auto& f) { return Written(f / "old.ppt", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(504, '\0')); },
       kOffice, open_problem::kNone},
      {"a missing file", [](auto& f) { return f / "missing.pptx"; }, kOffice, open_problem::kMissing},
      {"a folder", [](auto& f) { fs::create_directories(f / "unit.pptx"); return f / "unit.pptx"; }, kOffice,
       open_problem::kMissing},
      {"an empty file", [](auto& f) { return Written(f / "empty.pptx", ""); }, kOffice, open_problem::kEmpty},
      {"a presentation cut short", [](auto& f) { return Truncated(kDecks / "lesson.pptx", f / "cut.pptx"); }, kOffice,
       open_problem::kDamaged},
      {"an open document cut short", [](auto& f) { return Truncated(kDecks / "lesson.odp", f / "cut.odp"); }, kOffice,
       open_problem::kDamaged},
      {"a picture renamed", [](auto& f) { WritePicture(f / "photo.png", 8, 8, 0xFF336699); fs::rename(f / "photo.png", f / "photo.pptx"); return f / "photo.pptx"; },
       kOffice, open_problem::kNotAPresentation},
      {"an archive that holds no slides", [](auto& f) { return Copy(kDecks / "archive.zip", f / "letter.pptx"); },
       kOffice, open_problem::kNotAPresentation},
      {"a text file", [](auto& f) { return Written(f / "notes.pptx", "a teacher's notes\n"); }, kOffice,
       open_problem::kNotAPresentation},
      {"locked by another user",
       [](auto& f) { return LockedBy(Copy(kDecks / "lesson.pptx", f / "shared.pptx"), "someone-else", ThisMachine()); },
       kOffice, open_problem::kLockedByOther},
      {"locked on another machine",
       [](auto& f) { return LockedBy(Copy(kDecks / "lesson.pptx", f / "roaming.pptx"), ThisUser(), "another-pc"); },
       kOffice, open_problem::kLockedByOther},
      {"locked by this user's own office",
       [](auto& f) { return LockedBy(Copy(kDecks / "lesson.pptx", f / "mine.pptx"), ThisUser(), ThisMachine()); },
       kOffice, open_problem::kNone},
      {"cut short on a path with blanks and Chinese",
       [](auto& f) { return Truncated(kDecks / "lesson.pptx", f / "课件 第一课" / "残缺 的课.pptx"); }, kOffice,
       open_problem::kDamaged},
      {"locked by another user on a path with blanks and Chinese",
       [](auto& f) { return LockedBy(Copy(kDecks / "lesson.pptx", f / "课件 第二课" / "共享 课.pptx"), "同事", ThisMachine()); },
       kOffice, open_problem::kLockedByOther},
      {"the in-memory host's own document", [](auto& f) { return Written(f / "own.pptx", kEmptyHostDocument); },
       kInMemory, open_problem::kNone},
      {"the in-memory host's document cut short",
       [](auto& f) { return Written(f / "cut.pptx", std::string(kEmptyHostDocument, 30)); }, kInMemory,
       open_problem::kDamaged},
      {"another program's JSON on the in-memory host",
       [](auto& f) { return Written(f / "other.pptx", R"({"kind":"something-else"})"); }, kInMemory,
       open_problem::kDamaged},
      {"a real presentation on the in-memory host", [](auto& f) { return Copy(kDecks / "lesson.pptx", f / "a.pptx"); },
       kInMemory, open_problem::kNeedsOfficeSuite},
      {"a picture on the in-memory host", [](auto& f) { WritePicture(f / "p.pptx", 8, 8, 0xFF336699); return f / "p.pptx"; },
       kInMemory, open_problem::kNotAPresentation},
      {"an empty file on the in-memory host", [](auto& f) { return Written(f / "e.pptx", ""); }, kInMemory,
       open_problem::kEmpty},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = c.make(Root() / "files");
    EXPECT_EQ(FindOpenProblem(FromFsPath(path), c.host), c.problem);
  }
}

}  // namespace
}  // namespace orva::test
