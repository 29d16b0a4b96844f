// The metadata document field by field: the file table, names cut to 100
// characters, chapters of any depth, the gradeless phase, and what Submit refuses.
#include <gtest/gtest.h>

#include <string>

#include "cloud/upload/resource_metadata.h"
#include "tests/cloud/upload/upload_test_world.h"

namespace orva::test {
namespace {

class ResourceMetadataTest : public UploadWorld {};

TEST_F(ResourceMetadataTest, TheFileDecidesKindFormatCategoryAndLocation) {
  const std::string name120 = std::string(115, 'n') + ".pptx";
  const struct {
    const char* what;
    std::string file;
    std::string bytes;
    int32_t presetKind;
    int32_t kind;
    const char* format;
    const char* assetsType;  // nullptr: none
    std::string storedName;
  } cases[] = {
      {"a presentation in capitals", "Deck.PPTX", "deck", 0, 2, "application/vnd.ms-powerpoint", nullptr, "Deck.PPTX"},
      {"a picture", "photo.JPG", "jpeg", 0, 1, "image/jpg", "$RA0101", "photo.JPG"},
      {"an unknown extension", "notes.abc", "abc", 0, 1, "image/abc", "$RA0101", "notes.abc"},
      {"a video", "clip.mkv", "mkv", 0, 1, "video/mkv", "$RA0103", "clip.mkv"},
      {"a question keeps its kind", "q.json", "{}", 3, 3, "xml", "$RE0200", "q.json"},
      {"a name of 120 characters", name120, "long", 0, 2, "application/vnd.ms-powerpoint", nullptr,
       std::string(95, 'n') + ".pptx"},
      {"an empty file", "empty.png", "", 0, 1, "image/png", "$RA0101", "empty.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CResourceMetadata metadata;
    metadata.kind = c.presetKind;
    metadata.SetIdentifier(L"r1");
    metadata.SetTechInfo(Local(c.file, c.bytes), L"/dist", L"");
    metadata.SetCategories(&m_categories);
    EXPECT_EQ(metadata.kind, c.kind);
    const Json::Value& source = metadata.Document()["tech_info"]["source"];
    EXPECT_EQ(source, metadata.Document()["tech_info"]["href"]);
    EXPECT_EQ(source["format"].asString(), c.format);
    EXPECT_EQ(source["location"].asString(), "${ref-path}/dist/" + c.storedName);
    EXPECT_EQ(source["size"].asInt64(), static_cast<int64_t>(c.bytes.size()));
    EXPECT_EQ(source["md5"].asString(), cloudsim::ContentStore::Md5Hex(c.bytes));
    const Json::Value& assets = metadata.Document()["categories"]["assets_type"];
    if (c.assetsType == nullptr) {
      EXPECT_EQ(assets, Json::Value(Json::arrayValue));
    } else {
      ASSERT_EQ(assets.size(), 1u);
      EXPECT_EQ(assets[0]["taxoncode"].asString(), c.assetsType);
      EXPECT_EQ(assets[0]["taxonpath"].asString(), "");
    }
  }
  EXPECT_EQ(cloudsim::ContentStore::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(ResourceMetadataTest, UnusableFilesAndMissingStepsWriteNothing) {
  CResourceMetadata metadata;
  metadata.SetTechInfo(Local("a.png", "png"), L"/d", L"");  // no identifier yet
  metadata.SetIdentifier(L"r1");
  metadata.SetRequirements(L"SOFTWARE", L"editor", L"2007", L"2013", L"x");  // no tech_info yet
  metadata.SetTechInfo(Local("noextension", "x"), L"/d", L"");
  metadata.SetTechInfo(Utf8ToWide((Root() / "missing.png").string()), L"/d", L"");
  EXPECT_FALSE(metadata.Document().isMember("tech_info"));
  EXPECT_EQ(metadata.kind, 0);
  CHttpDelegateStatic none(nullptr);
  EXPECT_EQ(metadata.Submit(nullptr, none), 0u)
      << "kind 0 queues nothing";

  metadata.SetTechInfo(Local("b.pptx", "p"), L"/d", L"/stored/b.pptx");
  metadata.SetRequirements(L"SOFTWARE", L"editor", L"2007", L"2013", L"microsoft office 2007+");
  metadata.SetRequirements(L"SOFTWARE", L"player", L"2007", L"2013", L"microsoft office 2007+");
  EXPECT_EQ(metadata.Document()["tech_info"]["source"]["location"].asString(), "${ref-path}/stored/b.pptx");
  EXPECT_EQ(metadata.Document()["tech_info"]["source"]["requirements"].size(), 2u);
  EXPECT_EQ(metadata.Document()["tech_info"]["source"]["requirements"][1]["name"].asString(), "player");
  EXPECT_FALSE(metadata.Document()["tech_info"]["href"].isMember("requirements"));

  metadata.SetCoverages(L"User", L"42", L"", L"OWNER");
  metadata.SetCoverages(L"Org", L"7", L"School", L"SHARE");
  metadata.SetPreview(L"p1", L"http://a");
  metadata.SetPreview(L"p2", L"http://b");
  EXPECT_EQ(metadata.Document()["coverages"][1]["target"].asString(), "7");
  EXPECT_EQ(metadata.Document()["preview"].getMemberNames(), (std::vector<std::string>{"p2"}));
}

TEST_F(ResourceMetadataTest, ChapterInfoWritesTheFourTopTitlesOfAnyDepth) {
  const struct {
    int depth;
    std::vector<const char*> present;
    std::vector<const char*> absent;
  } cases[] = {
      {3, {"chapter", "section", "sub_section"}, {"sub_sub_section"}},
      {6, {"chapter", "section", "sub_section", "sub_sub_section"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    SelectChapter(c.depth, L"c" + std::to_wstring(c.depth));
    CResourceMetadata metadata;
    metadata.SetCustomProperties();
    const Json::Value& chapter = metadata.Document()["custom_properties"]["chapter_info"];
    EXPECT_EQ(chapter["level"].asInt(), c.depth);
    EXPECT_EQ(chapter["chapter_id"].asString(), "c" + std::to_string(c.depth));
    for (size_t i = 0; i < c.present.size(); ++i) {
      EXPECT_EQ(chapter[c.present[i]].asString(), "T" + std::to_string(i + 1));
    }
    for (const char* member : c.absent) EXPECT_FALSE(chapter.isMember(member)) << member;
  }
  SetCurrentChapter(L"unknown", L"", 0);
  CResourceMetadata none;
  none.SetCustomProperties();
  EXPECT_FALSE(none.Document().isMember("custom_properties"));
}

TEST_F(ResourceMetadataTest, AGradelessGradeStandsAsThePhase) {
  ASSERT_TRUE(m_categories.ParseRelations(Relations("$ON040000"), false));
  Select(L"$ON040000");
  CResourceMetadata metadata;
  metadata.SetCategories(&m_categories);
  const Json::Value& categories = metadata.Document()["categories"];
  ASSERT_EQ(categories["phase"].size(), 1u);
  EXPECT_EQ(categories["phase"][0]["taxoncode"].asString(), "$ON040000");
  EXPECT_EQ(categories["phase"][0]["taxonname"].asString(), "Grade");
  EXPECT_EQ(categories["phase"][0]["taxonpath"].asString(), "K12/p/$ON040000/s/e/x");
  EXPECT_EQ(categories["grade"], Json::Value(Json::arrayValue));
  EXPECT_EQ(categories["sub_edition"][0]["taxoncode"].asString(), "x");
}

}  // namespace
}  // namespace orva::test
