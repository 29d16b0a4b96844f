// The service slots the program leaves at their do-nothing default after its
// real start-up and frame are exactly those that later work fills, as
// default_slots.txt names them with the tag of that work: a default slot the
// file does not name is one nothing would ever fill, and a named slot that
// something installs now must leave the file, so the file only shrinks. The
// same holds for the sibling programs of the run folder that are the
// recorder, which only writes down what it is asked and belongs in the
// tests' own program folders: each one left must be named for the work that
// replaces it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

constexpr char kListed[] = "default slot: ";
constexpr char kCount[] = "slots listed: ";

constexpr char kRecorderLine[] = "recorder ";

const std::set<std::string> kLaterWork = {"EX1", "EX2", "CD1", "CD2", "RH1", "RH2", "RH3", "ST1", "ST2", "ST3", "ST4",
                                          "PV1", "PV2", "PV3", "PV4", "SE1", "UP1", "PL1", "GU1", "GU2", "TL3"};

std::string Joined(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += "\n  " + name;
  return text;
}

class DefaultSlotsTest : public ProgramFolderTest {
 protected:
  // What the program says after its start-up; a copy under a name of its own
  // is never taken for another test's running program. `listed` is how many
  // slots it listed at all, so that an empty default list is told apart from a
  // listing that did not work.
  std::set<std::string> ProgramDefaults(size_t& listed) {
    const std::filesystem::path program = Root() / ("Orvashow-" + Root().filename().string());
    CopyOrvashow(program);
    std::filesystem::create_directory_symlink(RunFolder() / "Skins", Home() / "Skins");
    const ChildResult listing = RunChild(program, {"--list-default-slots"});
    EXPECT_EQ(listing.exitCode, 0) << listing.output;
    std::set<std::string> names;
    std::istringstream lines(listing.output);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with(kListed)) names.insert(line.substr(std::char_traits<char>::length(kListed)));
      if (line.starts_with(kCount)) listed = std::stoul(line.substr(std::char_traits<char>::length(kCount)));
    }
    return names;
  }

  // Each line "<slot> <tag>"; blank lines and lines from "#" on are notes.
  std::set<std::string> NamedInFile() {
    std::ifstream file(ORVA_DEFAULT_SLOTS_FILE);
    EXPECT_TRUE(file) << ORVA_DEFAULT_SLOTS_FILE;
    std::set<std::string> names;
    for (std::string line; std::getline(file, line);) {
      if (line.empty() || line.front() == '#' || line.starts_with(kRecorderLine)) continue;
      std::istringstream fields(line);
      std::string name, tag, extra;
      fields >> name >> tag;
      EXPECT_TRUE(kLaterWork.contains(tag)) << "no later work is tagged " << tag << ": " << line;
      EXPECT_FALSE(fields >> extra) << "one slot and one tag a line: " << line;
      EXPECT_TRUE(names.insert(name).second) << "named twice: " << name;
    }
    return names;
  }

  // Each line "recorder <path under the run folder> <tag>".
  std::set<std::string> RecordersNamedInFile() {
    std::ifstream file(ORVA_DEFAULT_SLOTS_FILE);
    std::set<std::string> paths;
    for (std::string line; std::getline(file, line);) {
      if (!line.starts_with(kRecorderLine)) continue;
      std::istringstream fields(line.substr(std::char_traits<char>::length(kRecorderLine)));
      std::string path, tag, extra;
      fields >> path >> tag;
      EXPECT_TRUE(kLaterWork.contains(tag)) << "no later work is tagged " << tag << ": " << line;
      EXPECT_FALSE(fields >> extra) << "one path and one tag a line: " << line;
      EXPECT_TRUE(paths.insert(path).second) << "named twice: " << path;
    }
    return paths;
  }

  // The run folder's files, as their paths under it, whose bytes are the recorder's.
  static std::set<std::string> RecordersInRunFolder() {
    const std::string recorder = Contents(ToolsFolder() / "orva_recorder");
    EXPECT_FALSE(recorder.empty()) << "the recorder was not built";
    std::set<std::string> found;
    std::error_code error;
    namespace fs = std::filesystem;
    for (fs::recursive_directory_iterator entry(RunFolder(), fs::directory_options::skip_permission_denied, error), end;
         entry != end; entry.increment(error)) {
      if (!entry->is_regular_file(error) || entry->file_size(error) != recorder.size()) continue;
      if (Contents(entry->path()) == recorder) found.insert(entry->path().lexically_relative(RunFolder()).string());
    }
    return found;
  }

  static std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(DefaultSlotsTest, EverySlotLeftAtItsDefaultIsNamedForLaterWorkAndNoNamedSlotIsFilled) {
  size_t listed = 0;
  const std::set<std::string> defaults = ProgramDefaults(listed);
  ASSERT_GT(listed, defaults.size()) << "the program listed no installed slot at all";
  const std::set<std::string> named = NamedInFile();
  std::set<std::string> unnamed, filled;
  std::set_difference(defaults.begin(), defaults.end(), named.begin(), named.end(),
                      std::inserter(unnamed, unnamed.end()));
  std::set_difference(named.begin(), named.end(), defaults.begin(), defaults.end(),
                      std::inserter(filled, filled.end()));
  EXPECT_TRUE(unnamed.empty()) << "at their default, but no later work fills them:" << Joined(unnamed);
  EXPECT_TRUE(filled.empty()) << "installed now, to be taken out of default_slots.txt:" << Joined(filled);
}

// A teacher who clicks a resource whose program is the recorder sees nothing
// happen: such a program is either not in the run folder, or named for the
// work that replaces it.
TEST_F(DefaultSlotsTest, EveryRecorderInTheRunFolderIsNamedForLaterWorkAndNoNamedOneIsReplaced) {
  const std::set<std::string> found = RecordersInRunFolder();
  const std::set<std::string> named = RecordersNamedInFile();
  std::set<std::string> unnamed, replaced;
  std::set_difference(found.begin(), found.end(), named.begin(), named.end(), std::inserter(unnamed, unnamed.end()));
  std::set_difference(named.begin(), named.end(), found.begin(), found.end(),
                      std::inserter(replaced, replaced.end()));
  EXPECT_TRUE(unnamed.empty()) << "the recorder stands in for these in the run folder, and no later work replaces it:"
                               << Joined(unnamed);
  EXPECT_TRUE(replaced.empty()) << "no longer the recorder, to be taken out of default_slots.txt:" << Joined(replaced);
}

}  // namespace
}  // namespace orva::test
