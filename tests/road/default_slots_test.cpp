// The service slots the program leaves at their do-nothing default after its
// real start-up and frame are exactly those that later work fills, as
// default_slots.txt names them with the tag of that work: a default slot the
// file does not name is one nothing would ever fill, and a named slot that
// something installs now must leave the file, so the file only shrinks.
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

const std::set<std::string> kLaterWork = {"EX1", "EX2", "CD1", "CD2", "RH1", "RH2", "RH3", "ST1", "ST2", "ST3",
                                          "ST4", "PV1", "PV2", "PV3", "PV4", "SE1", "UP1", "PL1", "GU1", "GU2"};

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
      if (line.empty() || line.front() == '#') continue;
      std::istringstream fields(line);
      std::string name, tag, extra;
      fields >> name >> tag;
      EXPECT_TRUE(kLaterWork.contains(tag)) << "no later work is tagged " << tag << ": " << line;
      EXPECT_FALSE(fields >> extra) << "one slot and one tag a line: " << line;
      EXPECT_TRUE(names.insert(name).second) << "named twice: " << name;
    }
    return names;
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

}  // namespace
}  // namespace orva::test
