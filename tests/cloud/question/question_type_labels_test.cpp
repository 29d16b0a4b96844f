// The type labels read from a fixture label file, and the label and group of
// the question that an editor or player address shows, as tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cloud/question/question_metadata.h"
#include "cloud/question/question_type_labels.h"
#include "core/text/string_convert.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// Feeds a small label file to CQuestionTypeLabels and checks which label, type and group come out,
// first by direct lookup and then for page addresses and package metadata. The fixture writes the
// file where the program looks for it, and each test loads its own label store, adding
// metadata.json files where an address should lead to one. Loading has to come before any lookup,
// since an empty store resolves nothing.
constexpr const char* kLabelFile = R"({
  "basic_question": [
    {"code": "$RE0201", "type": "choice", "label": "单选题", "i18n": {"en_US": "Single choice"}},
    {"code": "$RE0202", "type": "multiple", "label": "多选题", "i18n": {"en_US": ""}},
    {"code": "choice_label_clash", "type": "clash", "label": "$RE0203"}
  ],
  "interact_question": [
    {"code": "$RE0203", "type": "linkup", "label": "连线题", "i18n": "not an object"},
    {"code": "$RE0204", "type": "order", "label": "排序题"}
  ],
  "interact_tool": [
    {"code": "$RE0301", "type": "timer", "label": "计时器", "i18n": {"en_US": 5}}
  ]
})";

// Exactly 36 characters long, the length that the address cases about the "question.html#/" marker
// depend on.
constexpr const char* kGuid = "0123456789abcdef0123456789abcdef0123";

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class QuestionTypeLabelsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    Write(LabelFile(), kLabelFile);
  }
  fs::path LabelFile() const { return Home() / "Package" / "nodejs" / "app" / "prepare" / "mapping"; }
  fs::path DataFolder(const char* kind) const {
    return Home() / "Package" / "nodejs" / "app" / "userdatas" / "edu" / "uvk" / kind;
  }
  // A failed load is reported here but does not stop the test, which then goes on with an empty
  // store.
  CQuestionTypeLabels Loaded(const std::string& language) {
    CQuestionTypeLabels labels;
    EXPECT_TRUE(labels.LoadTypeLabelsFrom(Utf8ToWide(LabelFile().string()), language));
    return labels;
  }
  std::pair<std::wstring, int32_t> Resolve(CQuestionTypeLabels& labels, int mode, const std::wstring& address) {
    // Seeded with values that no record has, so a test can tell whether the call wrote its
    // outputs.
    std::wstring label = L"stale";
    int32_t group = -1;
    labels.ResolveQuestionTypeLabel(mode, address, label, group);
    return {label, group};
  }
};

// The label stands in for a missing translation in each form the file offers: an empty en_US text,
// an i18n that is no object, a number as text, and no i18n at all.
TEST_F(QuestionTypeLabelsTest, LabelsComeInFileOrderWithTheLanguagesTextWhenItHasOne) {
  const struct {
    const char* language;
    std::vector<std::wstring> labels;
  } cases[] = {
      {"en_US", {L"Single choice", L"多选题", L"$RE0203", L"连线题", L"排序题", L"计时器"}},
      {"zh_CN", {L"单选题", L"多选题", L"$RE0203", L"连线题", L"排序题", L"计时器"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    CQuestionTypeLabels labels = Loaded(c.language);
    std::vector<std::wstring> got;
    std::vector<int32_t> groups;
    for (const auto& record : labels.Records()) {
      got.push_back(record.label);
      groups.push_back(record.group);
    }
    EXPECT_EQ(got, c.labels);
    // The group follows the section a record stands in: three of basic_question give 50006, two of
    // interact_question 50007, one of interact_tool 50008.
    EXPECT_EQ(groups, (std::vector<int32_t>{50006, 50006, 50006, 50007, 50007, 50008}));
  }
}

// "$RE0203" is the label of the clash record and also the code of linkup. The answer is clash, so
// an earlier record matching by label beats a later one matching by code.
TEST_F(QuestionTypeLabelsTest, ATypeIsFoundByLabelOrCodeAndTheEarlierRecordWins) {
  CQuestionTypeLabels labels = Loaded("zh_CN");
  const struct {
    const wchar_t* text;
    const wchar_t* type;
  } cases[] = {
      {L"单选题", L"choice"}, {L"$RE0204", L"order"}, {L"$RE0203", L"clash"},
      {L"unknown", L""},      {L"", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(labels.GetQuestionType(c.text), c.type) << WideToUtf8(c.text);
  }
}

TEST_F(QuestionTypeLabelsTest, AMissingOrBrokenLabelFileLeavesTheStoreEmptyAndIsTriedOnce) {
  CQuestionTypeLabels missing;
  fs::remove(LabelFile());
  EXPECT_FALSE(missing.LoadTypeLabels());
  // A good file is now in place, yet the second call returns true without reading it: the first
  // attempt counts even though it failed, and the records stay empty.
  Write(LabelFile(), kLabelFile);
  EXPECT_TRUE(missing.LoadTypeLabels()) << "later calls return at once";
  EXPECT_TRUE(missing.Records().empty());
  EXPECT_EQ(missing.GetQuestionType(L"单选题"), L"");

  // Text that is no JSON, a root that is an array, and a section that is an object instead of an
  // array. Unlike a missing file, these return true and only leave the records empty.
  for (const char* broken : {"{not json", "[1,2]", R"({"basic_question": {"code": "x"}})"}) {
    Write(LabelFile(), broken);
    CQuestionTypeLabels labels;
    EXPECT_TRUE(labels.LoadTypeLabels()) << broken;
    EXPECT_TRUE(labels.Records().empty()) << broken;
  }
}

TEST_F(QuestionTypeLabelsTest, AnAddressGivesItsQuestionsLabelAndGroup) {
  Write(DataFolder("questions") / (std::string(kGuid) + ".pkg") / "metadata.json",
        R"({"identifier": "q", "question_type": "$RE0202"})");
  Write(DataFolder("interaction") / (std::string(kGuid) + ".pkg") / "metadata.json",
        R"({"question_type": "$RE0204"})");
  // The ampersand in the folder name would end a query parameter, so this package can be reached
  // through an ordinary address only when %26 is decoded.
  Write(DataFolder("local") / "edited a&b" / "q.pkg" / "metadata.json", R"({"question_type": "$RE0201"})");
  Write(Root() / "elsewhere" / "q.pkg" / "metadata.json", R"({"question_type": "$RE0201"})");
  const std::wstring guid = Utf8ToWide(kGuid);
  const std::wstring edited = Utf8ToWide((DataFolder("local") / "edited a&b" / "q.pkg").string());
  const std::wstring encoded = Utf8ToWide((DataFolder("local") / "edited a%26b" / "q.pkg").string());
  const std::wstring elsewhere = Utf8ToWide((Root() / "elsewhere" / "q.pkg").string());
  // Eight steps up from .../userdatas/edu/uvk/local lead past Home() to its parent. The text still
  // begins with a question store, so comparing prefixes without resolving the dots would admit it.
  const std::wstring climbing = Utf8ToWide((DataFolder("local") / ".." / ".." / ".." / ".." / ".." / ".." / ".." / ".." /
                                            "elsewhere" / "q.pkg").string());
  const struct {
    const char* what;
    std::wstring address;
    std::wstring label;
    int32_t group;
  } cases[] = {
      {"a player address of a local question", L"http://127.0.0.1/question.html#/" + guid + L"?x", L"多选题", 50006},
      {"exactly 36 characters after the marker give no guid", L"http://h/question.html#/" + guid, L"stale", -1},
      {"an interactive question by its id", L"http://h/interaction/#/play?a=1&id=" + guid + L"&b", L"排序题", 50007},
      {"the editor's file path, decoded", L"http://h/prepare/edit.html?file_path=" + encoded + L"&creator=1",
       L"单选题", 50006},
      {"a package path before \".pkg&\"", L"http://h/p?&file_path=" + edited + L"&x=1&y", L"单选题", 50006},
      {"a package outside the question stores is not read", L"http://h/prepare/edit.html?file_path=" + elsewhere +
       L"&creator=1", L"", -1},
      {"nor one reached by climbing out of them", L"http://h/p?&file_path=" + climbing + L"&x=1&y", L"", -1},
      {"the type named in the address", L"http://h/player/linkup?&question_type=none", L"连线题", 50007},
      {"a type named after question_type, as a prefix", L"http://h/p?a=1&question_type=timers", L"计时器", 50008},
      {"nothing known", L"http://h/p?a=1", L"", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CQuestionTypeLabels labels = Loaded("zh_CN");
    const auto [label, group] = Resolve(labels, 1, c.address);
    // The row marked "stale" expects an empty label: the seeded text is cleared even when the
    // address yields no guid.
    EXPECT_EQ(label, c.label == L"stale" ? L"" : c.label);
    EXPECT_EQ(group, c.group);
  }
}

class FixedFolder : public IExercisesQuestionFolder {
 public:
  std::wstring folder;
  std::wstring CurrentQuestionFolder() const override { return folder; }
};

// The held folder lies outside the question stores, where mode 1 would not read it; in mode 2 the
// window's folder is read because its name contains the guid from the address. The second folder
// lacks the guid, so the label stays empty.
TEST_F(QuestionTypeLabelsTest, ModeTwoReadsTheExercisesWindowsFolderOnlyWhenItHoldsTheGuid) {
  const fs::path held = Root() / ("held-" + std::string(kGuid));
  Write(held / "metadata.json", R"({"question_type": "$RE0301"})");
  FixedFolder window;
  CQuestionTypeLabels labels = Loaded("zh_CN");
  labels.SetExercisesWindow(&window);
  const std::wstring address = L"http://h/question.html#/" + Utf8ToWide(kGuid) + L"?x";
  window.folder = Utf8ToWide(held.string());
  EXPECT_EQ(Resolve(labels, 2, address), std::make_pair(std::wstring(L"计时器"), 50008));
  window.folder = Utf8ToWide((Root() / "another").string());
  EXPECT_EQ(Resolve(labels, 2, address).first, L"");
}

// With an empty question_type the listed codes are searched: "$X" is unknown and skipped,
// "$RE0204" gives order. A type that is present is kept as it is and the codes are not used.
TEST_F(QuestionTypeLabelsTest, MetadataGivesTypeCodeAndIdentifier) {
  CQuestionTypeLabels labels = Loaded("zh_CN");
  const struct {
    const char* what;
    const char* text;
    bool read;
    std::wstring type, code, identifier;
  } cases[] = {
      {"an unknown code before a known one", R"({"identifier":"q1","question_type":"",
        "categories":{"res_type":[{"taxoncode":"$X"},{"taxoncode":"$RE0204"}]}})", true, L"order", L"$RE0204", L"q1"},
      {"a type no listed code has", R"({"question_type":"other","categories":{"res_type":[{"taxoncode":"$RE0204"}]}})",
       true, L"other", L"-", L"-"},
      {"members of other types", R"({"identifier":5,"question_type":[],"categories":{"res_type":"x"}})", true, L"",
       L"-", L""},
      {"no JSON", "{broken", false, L"-", L"-", L"-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = Root() / "meta" / "metadata.json";
    Write(file, c.text);
    // "-" marks an output that was not written. An absent identifier leaves it standing, while one
    // of the wrong type, such as 5, replaces it with an empty string.
    std::wstring type = L"-", code = L"-", identifier = L"-";
    EXPECT_EQ(ParseQuestionMetadata(Utf8ToWide(file.string()), labels, type, code, identifier), c.read);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(identifier, c.identifier);
  }
  std::wstring type = L"-", code, identifier;
  // A missing file is refused like broken JSON, and the type keeps its earlier value.
  EXPECT_FALSE(ParseQuestionMetadata(Utf8ToWide((Root() / "none.json").string()), labels, type, code, identifier));
  EXPECT_EQ(type, L"-");
}

}  // namespace
}  // namespace orva::test
