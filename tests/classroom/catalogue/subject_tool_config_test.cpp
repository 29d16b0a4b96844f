// The subject tools' catalogue read from fixture files in a fresh program
// folder: which tools are taken, how subjects and type groups are formed and
// ordered, the component pages, the translations and the failed loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/settings/app_settings.h"
#include "classroom/catalogue/subject_tool_config.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// Gives each test its own copies of the three fixture files and a catalogue that has not loaded
// yet. Several tests never call Load(): the first query does it, so files and language must be
// changed before that query.
class SubjectToolConfigTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    GetAppSettings()->language = 0;
    Install("entry.txt", ToFsPath(ProgramPath(L"bin\\Config\\subjects")));
    Install("tool.json", PlayerFolder());
    Install("component.json", PlayerFolder());
  }
  void TearDown() override {
    // The language belongs to the whole process, so a test that changed it must not pass it on.
    GetAppSettings()->language = 0;
    ProgramFolderTest::TearDown();
  }
  static fs::path PlayerFolder() { return ToFsPath(GetPlayerConfigDirectory()); }
  // Overwriting lets a test call this again to put the good file back in place of one it has
  // spoiled.
  static void Install(const std::string& name, const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy_file(fs::path(ORVA_CATALOGUE_DATA) / name, folder / name, fs::copy_options::overwrite_existing);
  }
  static std::vector<std::wstring> KeysOf(const std::vector<SubjectToolHandle>& tools) {
    std::vector<std::wstring> keys;
    for (const SubjectToolHandle& tool : tools) keys.push_back(tool->toolKey);
    return keys;
  }
  static std::vector<int> TypeIdsOf(const std::vector<SubjectToolGroupHandle>& groups) {
    std::vector<int> ids;
    for (const SubjectToolGroupHandle& group : groups) ids.push_back(group->typeId);
    return ids;
  }

  SubjectToolConfig catalogue;
};

TEST_F(SubjectToolConfigTest, TakesOnlyToolsOfThisPlatformThatAreNoTests) {
  ASSERT_TRUE(catalogue.Load());
  // HiddenTool is taken here although it has no editor: that keeps a tool out of the lists and the
  // count, not out of the lookup by key.
  struct SCase {
    const wchar_t* key;
    bool taken;
  } cases[] = {{L"Compasses", true},      {L"Ruler", true},       {L"HiddenTool", true}, {L"OtherPlatform", false},
               {L"NoPlatform", false},    {L"Testing", false},    {L"", false},          {L"NewWord", true}};
  // A tool that was not taken gives an empty handle, not an error.
  for (const SCase& c : cases) EXPECT_EQ(static_cast<bool>(catalogue.GetToolModel(c.key)), c.taken) << WideToUtf8(c.key);
  // A later file's tool of the same key replaces the earlier one.
  EXPECT_EQ(catalogue.GetToolModel(L"Ruler")->url, L"tools/ruler.html");
}

TEST_F(SubjectToolConfigTest, CountsAndListsOnlyToolsWithAnEditor) {
  std::vector<SubjectToolHandle> tools;
  // No subject given means the tools of all subjects. They come in order of their keys and once
  // each, even if a subject holds a tool twice, as Prism in the next test.
  ASSERT_TRUE(catalogue.GetSubjectTools(nullptr, tools));
  const std::vector<std::wstring> expected = {L"Calc",   L"Compasses", L"Dice",  L"Flat",  L"Lens",
                                              L"Magnet", L"NewWord",   L"Prism", L"Ruler", L"Slider"};
  EXPECT_EQ(KeysOf(tools), expected);
  EXPECT_EQ(catalogue.GetToolCount(), 10);
  // The same vector is used again and must be replaced, not added to: none of the ten earlier
  // entries may remain. Within one subject the order is no longer alphabetical.
  ASSERT_TRUE(catalogue.GetSubjectTools(L"$SB0200", tools));
  EXPECT_EQ(KeysOf(tools), (std::vector<std::wstring>{L"Compasses", L"Ruler", L"Flat", L"Calc", L"Slider"}));
  // An unknown subject is a failure here, whereas GetSubjectGroups accepts the same code below.
  EXPECT_FALSE(catalogue.GetSubjectTools(L"$SB9999", tools));
}

// Ids 8 and 1 share a code: the first registered, in ascending order, names
// the subject, and the second adds the tool to it once more.
TEST_F(SubjectToolConfigTest, SharedSubjectCodeKeepsTheFirstIdAndTakesTheToolTwice) {
  std::vector<SubjectHandle> subjects;
  ASSERT_TRUE(catalogue.GetAllSubjects(subjects));
  const auto physics = std::find_if(subjects.begin(), subjects.end(),
                                    [](const SubjectHandle& subject) { return subject->code == L"$SB0400"; });
  // Stops the test if the code is not found, since the iterator is dereferenced next.
  ASSERT_NE(physics, subjects.end());
  EXPECT_EQ((*physics)->id, 1);
  EXPECT_EQ((*physics)->text, L"物理");
  EXPECT_EQ(std::count_if((*physics)->tools.begin(), (*physics)->tools.end(),
                          [](const SubjectToolHandle& tool) { return tool->toolKey == L"Prism"; }),
            2);
  EXPECT_EQ(catalogue.GetSubjectTitle(L"$SB0400"), L"物理");
  EXPECT_EQ(catalogue.GetSubjectTitle(L"$SB0700"), L"");
}

TEST_F(SubjectToolConfigTest, GroupsFollowTheirRankThenTheirTypeIdAndEndWithTheCommonGroup) {
  std::vector<SubjectToolGroupHandle> groups;
  ASSERT_TRUE(catalogue.GetSubjectGroups(groups, L"$SB0200"));
  // The common group has type 4 and stands at index 2 here, because type 5 ranks after it.
  EXPECT_EQ(TypeIdsOf(groups), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(groups[2]->text, L"常用");
  EXPECT_EQ(groups[2]->typeName, L"常用");
  ASSERT_EQ(groups[2]->tools.size(), 1u);
  EXPECT_EQ(groups[2]->tools[0]->toolKey, L"Dice");
  // The flat tool stays out of the groups, the editor-less one is in.
  EXPECT_EQ(KeysOf(groups[0]->tools), (std::vector<std::wstring>{L"Compasses", L"HiddenTool"}));
  EXPECT_EQ(KeysOf(groups[1]->tools), (std::vector<std::wstring>{L"Ruler", L"Slider"}));

  ASSERT_TRUE(catalogue.GetSubjectGroups(groups, L"$SB0400"));
  // Types 3 and 4 come by rank, before 0, although 0 is the smaller id.
  EXPECT_EQ(TypeIdsOf(groups), (std::vector<int>{3, 4, 0, 7, 9}));
  // An unknown subject still succeeds and gets the common group alone, since those tools belong to
  // no single subject.
  ASSERT_TRUE(catalogue.GetSubjectGroups(groups, L"$SB9999"));
  EXPECT_EQ(TypeIdsOf(groups), (std::vector<int>{4}));
}

TEST_F(SubjectToolConfigTest, GroupRankIsATotalOrder) {
  std::vector<SubjectToolGroupHandle> groups;
  // Holds 7 twice and a negative id, to cover equal elements and a type without a rank of its own.
  for (int typeId : {9, 1, 7, 4, 0, 5, 2, 3, -2, 7}) {
    groups.emplace_back(new CSubjectToolGroupModel);
    groups.back()->typeId = typeId;
  }
  std::stable_sort(groups.begin(), groups.end(), CompareGroupRank);
  // Types 2, 3, 4, 5, 0 and 1 come first in just that order; the others follow by id, which is why
  // -2 stands after 1 and before 7.
  EXPECT_EQ(TypeIdsOf(groups), (std::vector<int>{2, 3, 4, 5, 0, 1, -2, 7, 7, 9}));
  for (const auto& a : groups) {
    // Sorting needs a comparison that is false for equal elements and never true both ways round;
    // otherwise the standard library's result is undefined.
    EXPECT_FALSE(CompareGroupRank(a, a));
    for (const auto& b : groups) EXPECT_FALSE(CompareGroupRank(a, b) && CompareGroupRank(b, a));
  }
}

TEST_F(SubjectToolConfigTest, IconsPagesAndOptionsAreDerivedAsTheToolsSay) {
  ASSERT_TRUE(catalogue.Load());
  const SubjectToolHandle compasses = catalogue.GetToolModel(L"Compasses");
  EXPECT_EQ(compasses->icon, L"icons/compasses_56x50.png");
  EXPECT_EQ(compasses->thumbnail, L"icons/compasses_246x143.png");
  std::wstring folder = GetPlayerConfigDirectory();
  folder.pop_back();
  EXPECT_EQ(compasses->url, L"file://" + folder + L"/../ref/tools/x.html");
  // The folder's address has to be filled in inside a longer value as well, not just at its start.
  EXPECT_EQ(catalogue.GetToolValue(L"Other"), L"https://example.invalid/file://" + folder + L"/../ref");
  Json::Value option;
  // The option is parsed before it is compared, so spacing and the order of its keys do not
  // matter. Ruler's option is no JSON and has to stay the plain text it was.
  ASSERT_TRUE(Json::Reader().parse(WideToUtf8(compasses->option), option));
  EXPECT_EQ(option["mode"].asString(), "draw");
  EXPECT_EQ(catalogue.GetToolModel(L"Ruler")->option, L"plain");

  const SubjectToolHandle word = catalogue.GetToolModel(L"NewWord");
  EXPECT_EQ(word->kind, kSubjectToolKindNewWord);
  // The entry's pictures keep their backslashes and get no size in their names, unlike those of
  // Compasses above.
  EXPECT_EQ(word->icon, L"ScreenTool\\icons\\calc.png");
  EXPECT_EQ(word->thumbnail, L"ScreenTool\\thumbs\\word.png");
  // A value of the wrong type leaves the field as it was.
  const SubjectToolHandle calc = catalogue.GetToolModel(L"Calc");
  EXPECT_EQ(calc->kind, kSubjectToolKindCalc);
  EXPECT_FALSE(calc->isAddTool);
  EXPECT_EQ(catalogue.GetToolModel(L"Slider")->kind, kSubjectToolKindTool);
}

TEST_F(SubjectToolConfigTest, AnotherLanguageTakesTheToolsAndTypesTranslations) {
  // Set before the first query, because the catalogue loads during that query.
  GetAppSettings()->language = 1;
  std::vector<SubjectToolGroupHandle> groups;
  ASSERT_TRUE(catalogue.GetSubjectGroups(groups, L"$SB0200"));
  EXPECT_EQ(groups[0]->text, L"Geometry");
  EXPECT_EQ(groups[2]->text, L"Common");
  // Only text follows the language. typeName and toolName keep the original wording, so a tool can
  // still be recognised by them in another language.
  EXPECT_EQ(groups[2]->typeName, L"常用");
  EXPECT_EQ(catalogue.GetToolModel(L"Compasses")->text, L"Compasses");
  EXPECT_EQ(catalogue.GetToolModel(L"Compasses")->toolName, L"圆规");
  std::vector<SubjectToolHandle> found;
  // The search ignores case: "COMP" finds "Compasses".
  ASSERT_TRUE(catalogue.SearchTools(L"COMP", found));
  EXPECT_EQ(KeysOf(found), (std::vector<std::wstring>{L"Compasses"}));
  // A null search text fails, unlike the null subject in GetSubjectTools, which stands for all.
  EXPECT_FALSE(catalogue.SearchTools(nullptr, found));
}

TEST_F(SubjectToolConfigTest, ABadToolFileFailsTheLoadAndTheNextQueryTriesAgain) {
  // An empty text stands for no file at all. The ten bytes are valid JSON, an array with one empty
  // object, and must fail all the same; the last case parses too, but is an object where an array
  // is needed.
  struct SCase {
    const char* name;
    std::string text;
  } cases[] = {{"missing", ""}, {"ten bytes", "[{}      ]"}, {"unparsable", "[{\"toolKey\": "}, {"object", "{\"a\": [1, 2]}"}};
  for (const SCase& c : cases) {
    // A catalogue of its own for each case, so that nothing loaded by an earlier case can answer.
    SubjectToolConfig fresh;
    fs::remove(PlayerFolder() / "tool.json");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the query reads it.
    if (!c.text.empty()) std::ofstream(PlayerFolder() / "tool.json") << c.text;
    std::vector<SubjectToolHandle> tools;
    EXPECT_FALSE(fresh.GetSubjectTools(nullptr, tools)) << c.name;
    // The count stays 0 after a failed load, even though the entry tools can be found by key.
    EXPECT_EQ(fresh.GetToolCount(), 0) << c.name;
    // The entry tools came in before the tool file failed.
    EXPECT_TRUE(fresh.GetToolModel(L"NewWord")) << c.name;
    Install("tool.json", PlayerFolder());
    // The same object succeeds once the file is good, so a failure is not remembered. The entry
    // tools are read a second time here, and the count of 10 shows that they are not counted
    // twice.
    EXPECT_TRUE(fresh.GetSubjectTools(nullptr, tools)) << c.name;
    EXPECT_EQ(fresh.GetToolCount(), 10) << c.name;
  }
}

// What the program ships: the new-word entry among the common tools of every
// subject, its icon in the skins, and the word-card tool's page.
TEST_F(SubjectToolConfigTest, TheShippedCatalogueOffersTheNewWordEntryBesideEverySubjectsTools) {
  const fs::path player = RunFolder() / "Package" / "nodejs" / "app" / "player" / "configuration";
  // The shipped files replace the fixtures before the first query, which is when the catalogue
  // reads them.
  for (const char* name : {"tool.json", "component.json"}) {
    fs::copy_file(player / name, PlayerFolder() / name, fs::copy_options::overwrite_existing);
  }
  fs::copy_file(RunFolder() / "bin" / "Config" / "subjects" / "entry.txt",
                ToFsPath(ProgramPath(L"bin\\Config\\subjects")) / "entry.txt", fs::copy_options::overwrite_existing);
  std::vector<SubjectToolGroupHandle> groups;
  ASSERT_TRUE(catalogue.GetSubjectGroups(groups, L"$SB0200"));
  ASSERT_FALSE(groups.empty());
  // With the shipped files the common group comes last. The reference stays valid because groups
  // is not changed again.
  const SubjectToolGroupHandle& common = groups.back();
  EXPECT_EQ(common->typeId, 4);
  const std::vector<std::wstring> keys = KeysOf(common->tools);
  EXPECT_NE(std::find(keys.begin(), keys.end(), L"NewWord"), keys.end());
  const SubjectToolHandle entry = catalogue.GetToolModel(L"NewWord");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->kind, kSubjectToolKindNewWord);
  // The catalogue writes the path with backslashes; they become slashes so that the file can be
  // looked up in the run folder.
  std::wstring icon = entry->icon;
  std::replace(icon.begin(), icon.end(), L'\\', L'/');
  EXPECT_TRUE(fs::is_regular_file(RunFolder() / ToFsPath(icon))) << WideToUtf8(icon);
  // Only the end is compared, because the start depends on where the program folder lies.
  EXPECT_TRUE(catalogue.GetToolValue(L"ChineseWordCard").ends_with(L"/../ref/tools/wordcard/index.html"));
}

}  // namespace
}  // namespace orva::test
