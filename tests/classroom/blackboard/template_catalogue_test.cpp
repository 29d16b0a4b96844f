/*
 * Checks how the template list gets from file to struct. ReadTemplateCatalogue takes a JSON array
 * and makes an STemplateEntry of every object in it; ParseTemplateEntry and ParseTemplateNumbers
 * are also tested alone, without a file. Input that does not fit leaves empty strings, zeros or an
 * empty list. The last test turns to the shipped catalogue and looks for its pictures in the run
 * folder.
 */
#include "classroom/blackboard/template_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "tests/support/program_folder.h"

namespace {

class TemplateCatalogueTest : public orva::test::ProgramFolderTest {
 protected:
  std::wstring Write(const std::string& text) {
    const std::wstring path = TemplateCatalogueFolder() + L"template.txt";
    std::filesystem::create_directories(ToFsPath(TemplateCatalogueFolder()));
    // The stream is a temporary, so the file is closed and complete before the path is returned.
    // Opening it also drops the text of an earlier call.
    std::ofstream(ToFsPath(path), std::ios::binary) << text;
    return path;
  }
};

TEST_F(TemplateCatalogueTest, AnythingButAJsonArrayGivesNoTemplates) {
  for (const char* text : {R"({"name": "grid", "row": -1, "padding": "1,2,3,4"})", R"("grid and lines, nothing else")",
                           R"([{"name": "grid", )", ""}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(ReadTemplateCatalogue(Write(text)).empty());
  }
  EXPECT_TRUE(ReadTemplateCatalogue(TemplateCatalogueFolder() + L"missing.txt").empty());
}

TEST_F(TemplateCatalogueTest, EveryObjectOfTheArrayIsATemplate) {
  const auto entries = ReadTemplateCatalogue(Write(R"([
    {"name": "方格", "icon": "grid", "res": "ScreenTool\\blackboard\\grid_tile.png", "row": -1, "col": -1,
     "padding": "10,20,30,40", "childpadding": "5,6", "netid": 7},
    "not an object", 12,
    {"name": "横线"}
  ])"));
  // The string and the number are passed over and leave no gap, so the array's fourth element
  // becomes entries[1].
  ASSERT_EQ(entries.size(), 2u);
  const STemplateEntry& grid = entries[0];
  EXPECT_EQ(grid.name, L"方格");
  EXPECT_EQ(grid.icon, L"grid");
  EXPECT_EQ(grid.res, L"ScreenTool\\blackboard\\grid_tile.png");
  EXPECT_EQ(grid.rows, -1);
  EXPECT_EQ(grid.columns, -1);
  EXPECT_EQ(grid.marginLeft, 10);
  EXPECT_EQ(grid.marginTop, 20);
  EXPECT_EQ(grid.marginRight, 30);
  EXPECT_EQ(grid.marginBottom, 40);
  EXPECT_EQ(grid.gapX, 5);
  EXPECT_EQ(grid.gapY, 6);
  EXPECT_EQ(grid.netId, 7);
  EXPECT_EQ(entries[1].name, L"横线");
  EXPECT_EQ(entries[1].netId, 0);
}

TEST(TemplateEntry, KeysOfAnotherTypeAreIgnored) {
  Json::Value object;
  Json::Reader().parse(R"({"name": 5, "icon": ["grid"], "res": 1, "row": "3", "col": 2.0, "netid": true,
                           "padding": 10, "childpadding": {"x": 1}})",
                       object);
  // Nothing is converted: "3" is not parsed, true does not become 1, and 2.0 is not taken for the
  // integer 2.
  const STemplateEntry entry = ParseTemplateEntry(object);
  EXPECT_TRUE(entry.name.empty());
  EXPECT_TRUE(entry.icon.empty());
  EXPECT_TRUE(entry.res.empty());
  EXPECT_EQ(entry.rows, 0);
  EXPECT_EQ(entry.columns, 0);
  EXPECT_EQ(entry.netId, 0);
  EXPECT_EQ(entry.marginLeft, 0);
  EXPECT_EQ(entry.gapX, 0);
}

TEST(TemplateEntry, PicturesStayInTheSkinFolder) {
  struct SCase {
    const char* path;
    bool kept;
  };
  const SCase cases[] = {
      {"ScreenTool\\blackboard\\grid_tile.png", true},
      {"ScreenTool/blackboard/lines_tile.png", true},
      {"..\\..\\Setting\\Config.ini", false},
      {"ScreenTool\\blackboard\\..\\..\\..\\etc\\passwd", false},
      {"ScreenTool/../../x.png", false},
      {"/etc/passwd", false},
      {"\\\\server\\share\\x.png", false},
      {"C:\\Windows\\x.png", false},
      {"", false},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.path);
    Json::Value object;
    // One rule serves both fields: a path that climbs out with .. or starts at a root, share or
    // drive is dropped. The entry itself remains, with the field empty.
    object["res"] = test.path;
    object["icon"] = test.path;
    const STemplateEntry entry = ParseTemplateEntry(object);
    EXPECT_EQ(!entry.res.empty(), test.kept);
    EXPECT_EQ(!entry.icon.empty(), test.kept);
  }
}

TEST(TemplateEntry, NumbersAreReadOneCharacterAfterThePrevious) {
  EXPECT_EQ(ParseTemplateNumbers("10,20,30,40", 4), (std::vector<int>{10, 20, 30, 40}));
  // The one character skipped is the comma; the space after it does not disturb the next number.
  // Missing or unreadable numbers count as 0, so the result still has the requested length.
  EXPECT_EQ(ParseTemplateNumbers("-5, 6", 2), (std::vector<int>{-5, 6}));
  EXPECT_EQ(ParseTemplateNumbers("7", 4), (std::vector<int>{7, 0, 0, 0}));
  EXPECT_EQ(ParseTemplateNumbers("a,b", 2), (std::vector<int>{0, 0}));
}

// What the program ships: every template names pictures the build drew.
TEST(ShippedTemplates, EveryTemplateHasItsPictures) {
  const char* run = std::getenv("ORVA_RUN_DIR");
  ASSERT_NE(run, nullptr);
  const std::filesystem::path folder(run);
  const auto entries = ReadTemplateCatalogue((folder / "bin/Config/blackboard/template.txt").wstring());
  ASSERT_EQ(entries.size(), 5u);
  for (const STemplateEntry& entry : entries) {
    SCOPED_TRACE(WideToUtf8(entry.name));
    EXPECT_FALSE(entry.name.empty());
    // 0 is also what an entry without a netid gets.
    EXPECT_NE(entry.netId, 0);
    std::string res = WideToUtf8(entry.res);
    // Outside Windows, std::filesystem takes a backslash as an ordinary character of a name.
    std::replace(res.begin(), res.end(), '\\', '/');
    EXPECT_TRUE(std::filesystem::exists(folder / "Skins" / res));
    for (const char* look : {"_hot.png", "_normal.png"}) {
      // The icon is only the front part of a file name: grid stands for grid_hot.png and
      // grid_normal.png, whereas res is a whole path below Skins.
      EXPECT_TRUE(std::filesystem::exists(folder / "Skins/ScreenTool/blackboard" / (WideToUtf8(entry.icon) + look)));
    }
  }
}

}  // namespace
