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
// The recorder's own setting (platform/maker/recorder), which no other program reads.
constexpr char kRecorderOwnSetting[] = "ORVASHOW_RECORDER_SLEEP_MS";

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

  // The programs under the folder, as their paths under it, that are the recorder: this build's copy of it, or one
  // an earlier build left, whose bytes differ from this one's. Each holds the name of the setting only the recorder
  // reads, how long it waits before it ends.
  static std::set<std::string> RecordersIn(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::set<std::string> found;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error), end;
         entry != end; entry.increment(error)) {
      if (!entry->is_regular_file(error)) continue;
      if ((fs::status(entry->path(), error).permissions() & fs::perms::owner_exec) == fs::perms::none) continue;
      if (Contents(entry->path()).find(kRecorderOwnSetting) != std::string::npos) {
        found.insert(entry->path().lexically_relative(folder).string());
      }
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
  const std::set<std::string> found = RecordersIn(RunFolder());
  const std::set<std::string> named = RecordersNamedInFile();
  std::set<std::string> unnamed, replaced;
  std::set_difference(found.begin(), found.end(), named.begin(), named.end(), std::inserter(unnamed, unnamed.end()));
  std::set_difference(named.begin(), named.end(), found.begin(), found.end(),
                      std::inserter(replaced, replaced.end()));
  EXPECT_TRUE(unnamed.empty()) << "the recorder stands in for these in the run folder, and no later work replaces it:"
                               << Joined(unnamed);
  EXPECT_TRUE(replaced.empty()) << "no longer the recorder, to be taken out of default_slots.txt:" << Joined(replaced);
}

// A sibling that a build put into the run folder as the recorder and a later build no longer makes stays there with
// an earlier recorder's bytes; it is found as surely as this build's copy, through a link too, and a stand-in that
// records for tests but does its work (the calculator's) is not taken for it.
TEST_F(DefaultSlotsTest, TheRecorderIsFoundWhateverBuildLeftItAndUnderEveryName) {
  namespace fs = std::filesystem;
  const fs::path folder = Root() / "run";
  const fs::path recorder = ToolsFolder() / "orva_recorder";
  fs::create_directories(folder / "bin" / "Lessoria");
  fs::create_directories(folder / "Deckedit");
  fs::copy_file(recorder, folder / "bin" / "Lessoria" / "Lessoria");
  fs::copy_file(recorder, folder / "bin" / "Cubeshow");
  std::ofstream(folder / "bin" / "Cubeshow", std::ios::binary | std::ios::app) << "an earlier build";
  fs::create_symlink(recorder, folder / "Deckedit" / "Deckout");
  fs::copy_file(RunFolder() / "bin" / "calc", folder / "bin" / "calc");
  std::ofstream(folder / "bin" / "Beakron.txt") << kRecorderOwnSetting;

  EXPECT_EQ(RecordersIn(folder), (std::set<std::string>{"Deckedit/Deckout", "bin/Cubeshow", "bin/Lessoria/Lessoria"}));
}

}  // namespace
}  // namespace orva::test
