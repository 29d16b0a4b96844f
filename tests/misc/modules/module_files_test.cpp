// The module file and its pending copy on real files: the start-up merge in
// each of its cases, reading a module list, and what a configuration answer
// leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "misc/modules/module_files.h"
#include "tests/support/program_folder.h"

namespace fs = std::filesystem;
using namespace orva::test;

namespace {

// Module_Shared is local and visible here but local and hidden in kLocalConfig, so after a merge
// its flag shows which side won. Module_MobileConnect also differs between the two but is not
// local in either.
constexpr char kServerConfig[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?><Config><Version>7</Version><ModuleLists>"
    "<Module_MobileConnect><Visible>false</Visible></Module_MobileConnect>"
    "<Module_Shared><Visible>true</Visible><Local>true</Local></Module_Shared></ModuleLists></Config>";
constexpr char kLocalConfig[] =
    "<Config><ModuleLists><Module_Foo><Visible>false</Visible><Local>true</Local></Module_Foo>"
    "<Module_Shared><Visible>false</Visible><Local>true</Local></Module_Shared>"
    "<Module_MobileConnect><Visible>true</Visible></Module_MobileConnect></ModuleLists></Config>";
// The tags are never closed, so this does not parse as XML.
constexpr char kDamaged[] = "<Config><ModuleLists><Module_Foo>";

// Each module becomes its name, "+" or "-" for visible, then "L" if local and a space, so a hidden
// local module reads "Module_Foo-L ". The space after the last item is part of the expected
// strings.
std::string Summary(const ModuleVisibleList& list) {
  std::ostringstream text;
  for (const ModuleVisibleItem& item : list) {
    text << item.Name << (item.Visible ? "+" : "-") << (item.Local ? "L " : " ");
  }
  return text.str();
}

// Each test gets a folder of its own that is removed afterwards, so no module or pending file
// carries over.
class ModuleFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(m_folder); }
  void TearDown() override { fs::remove_all(m_folder); }

  // No value means no file is written, which differs from an empty string, which would make an
  // empty file. It does not delete a file already there.
  void Put(const fs::path& path, const std::optional<std::string>& text) {
    if (text) std::ofstream(path, std::ios::binary) << *text;
  }
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The list the file holds, or "unreadable".
  std::string ListOf(const fs::path& path) {
    ModuleVisibleList list;
    // A readable file without modules gives an empty string, so it stays distinct from a damaged
    // one, which gives "unreadable".
    return CModuleFiles::LoadModuleListFile(path.wstring(), list) ? Summary(list) : "unreadable";
  }

  fs::path m_folder = OwnTestFolder("modules");
  // Members are initialised in the order they are declared, so the folder must stay above the two
  // paths, and both paths above m_files.
  fs::path m_module = m_folder / "ModuleVisible.xml";
  fs::path m_pending = m_folder / "ModuleVisibleTemp.xml";
  CModuleFiles m_files{m_module.wstring(), m_pending.wstring()};
};

TEST_F(ModuleFilesTest, TheMergeKeepsLocalModulesThroughTheServersConfiguration) {
  // In the second case the server's elements come first in their own order and Module_Foo is
  // appended after them. The pending file is used up only by such a real merge; where the server's
  // file simply takes the place of an absent or damaged one, it stays.
  const struct {
    std::optional<std::string> module;
    std::optional<std::string> pending;
    std::string moduleAfter;
    bool pendingStays;
  } cases[] = {
      // The server's configuration arrives for a machine without one: both hold it.
      {std::nullopt, kServerConfig, "Module_MobileConnect- Module_Shared+L ", true},
      // Foo only this machine knows joins as it was; Shared, known to both, keeps the server's
      // element with the local visibility; MobileConnect, not local, takes the server's.
      {kLocalConfig, kServerConfig, "Module_MobileConnect- Module_Shared-L Module_Foo-L ", false},
      {kLocalConfig, std::nullopt, "Module_Foo-L Module_Shared-L Module_MobileConnect+ ", false},
      {std::nullopt, std::nullopt, "", false},
      {kDamaged, std::nullopt, "unreadable", false},
      {kDamaged, kServerConfig, "Module_MobileConnect- Module_Shared+L ", true},
  };
  for (const auto& c : cases) {
    // Put leaves an existing file alone when it has no value, so both files of the previous case
    // have to go first.
    fs::remove(m_module);
    fs::remove(m_pending);
    Put(m_module, c.module);
    Put(m_pending, c.pending);
    m_files.MergeModuleFiles();
    const std::string label = c.module.value_or("no module file") + " | " + c.pending.value_or("no pending file");
    EXPECT_EQ(ListOf(m_module), c.moduleAfter) << label;
    EXPECT_EQ(fs::exists(m_pending), c.pendingStays) << label;
    if (c.pendingStays) {
      // The bytes are compared, not just the lists: here the module file is an exact copy of the
      // pending one.
      EXPECT_EQ(Read(m_pending), Read(m_module)) << label;
    }
  }
  // The damaged file stays as it was when nothing can replace it.
  fs::remove(m_pending);
  std::ofstream(m_module, std::ios::binary | std::ios::trunc) << kDamaged;
  m_files.MergeModuleFiles();
  // ListOf would report any damage as "unreadable", so only the raw text can show that the file
  // was not rewritten.
  EXPECT_EQ(Read(m_module), kDamaged);
}

TEST_F(ModuleFilesTest, ADefaultFileIsWellFormedAndNamesVersionOne) {
  // The folder is empty at this point, so the merge has nothing to read and writes the default
  // file.
  m_files.MergeModuleFiles();
  const std::string text = Read(m_module);
  EXPECT_NE(text.find("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?>"), std::string::npos) << text;
  EXPECT_NE(text.find("<ModuleLists />"), std::string::npos) << text;
  EXPECT_EQ(m_files.ReadModuleFileVersion(), "1");
  Put(m_module, std::string(kServerConfig));
  // The same object now reports 7, so the version comes from the file at the time of the call and
  // not from an earlier read.
  EXPECT_EQ(m_files.ReadModuleFileVersion(), "7");
}

TEST_F(ModuleFilesTest, ModuleElementsReadTheirFlagsWithoutRegardToCase) {
  // Only "false" hides a module, in any case: A is hidden, while B with "maybe" and C without a
  // flag stay visible. Local needs "true", so "no" and an absent flag give a module that is not
  // local. Module_ZV_KYRPlay comes out local although its flag says false. The XML note and the
  // Other element are skipped.
  Put(m_module, std::string("<Config><Other/><ModuleLists><!-- a note -->"
                            "<A><Visible>FALSE</Visible><Local>TRUE</Local></A>"
                            "<B><Visible>maybe</Visible><Local>no</Local></B>"
                            "<C/>"
                            "<Module_ZV_KYRPlay><Visible>true</Visible><Local>false</Local></Module_ZV_KYRPlay>"
                            "</ModuleLists></Config>"));
  EXPECT_EQ(ListOf(m_module), "A-L B+ C+ Module_ZV_KYRPlay+L ");
}

TEST_F(ModuleFilesTest, OnlyAModuleDocumentIsKeptAsThePendingConfiguration) {
  // The refused texts are an empty one, well-formed markup without modules, JSON, and the first 80
  // characters of a good document, which end inside the closing Version tag.
  for (const std::string& refused : std::vector<std::string>{"", "<html><body>502 Bad Gateway</body></html>",
                                                             "{\"ModuleLists\":[]}",
                                                             std::string(kServerConfig).substr(0, 80)}) {
    EXPECT_FALSE(m_files.StorePending(refused)) << refused;
    EXPECT_FALSE(fs::exists(m_pending)) << refused;
  }
  ASSERT_TRUE(m_files.StorePending(kServerConfig));
  EXPECT_EQ(Read(m_pending), kServerConfig);
  // The text is judged before the file is touched, so a refusal cannot damage a configuration that
  // is already waiting.
  EXPECT_FALSE(m_files.StorePending("not a document"));
  EXPECT_EQ(Read(m_pending), kServerConfig) << "a refused answer leaves the earlier one";
}

}  // namespace
