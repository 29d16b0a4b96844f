// The local resource catalogue: merging by file name, the order and
// duplicates it keeps, removal and retitling, and its round trip through
// the settings' local file list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/settings/app_settings.h"
#include "resource/listbar/local_catalogue.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class LocalCatalogueTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    std::filesystem::create_directories(Root() / "Setting");
    m_settings = std::make_unique<CAppSettings>(Root().wstring());
  }
  static std::vector<std::wstring> Names(const std::vector<SLocalResourceEntry>& entries) {
    std::vector<std::wstring> names;
    for (const SLocalResourceEntry& entry : entries) names.push_back(entry.name);
    return names;
  }
  std::unique_ptr<CAppSettings> m_settings;
};

TEST_F(LocalCatalogueTest, MergingKeepsCaselessNameOrderAndOneEntryPerName) {
  CLocalCatalogue catalogue(m_settings.get());
  const std::wstring video = LocalCategoryKey(2);
  ASSERT_TRUE(catalogue.Merge(video, {{L"g1", L"c1", L"/v/b.mp4", L"", 53}, {L"g1", L"c1", L"/v/A.mp4", L"", 53}}));
  // A name listed already takes the new chapter, title and type and keeps its guid;
  // a name that differs only in case is the same file.
  ASSERT_TRUE(catalogue.Merge(video, {{L"g2", L"c2", L"/v/b.mp4", L"Bee", 53},
                                      {L"g2", L"c2", L"/v/a.MP4", L"", 53},
                                      {L"g2", L"c2", L"/v/c.mp4", L"", 53}}));
  const auto& entries = *catalogue.Find(video);
  EXPECT_EQ(Names(entries), (std::vector<std::wstring>{L"/v/A.mp4", L"/v/b.mp4", L"/v/c.mp4"}));
  EXPECT_EQ(entries[1].guid, L"g1");
  EXPECT_EQ(entries[1].chapter, L"c2");
  EXPECT_EQ(entries[1].title, L"Bee");
  EXPECT_FALSE(catalogue.Merge(L"no such category", {{L"", L"", L"/v/d.mp4", L"", 53}}));
  EXPECT_TRUE(catalogue.MergeAt(9, {{L"", L"", L"/d/deck.odp", L"", 60}}));
  EXPECT_FALSE(catalogue.MergeAt(10, {{L"", L"", L"/d/deck.odp", L"", 60}}));
  EXPECT_EQ(LocalCategoryKey(-1), nullptr);
}

TEST_F(LocalCatalogueTest, RemovingAndRetitlingAreSavedAndReadBack) {
  CLocalCatalogue catalogue(m_settings.get());
  const std::wstring image = LocalCategoryKey(3);
  catalogue.Merge(image, {{L"", L"", L"/p/one.png", L"", 54}, {L"", L"", L"/p/two.png", L"", 54}});
  int left = -1;
  EXPECT_FALSE(catalogue.Remove(image, L"/p/ONE.png", &left)) << "removal matches the name exactly";
  EXPECT_TRUE(catalogue.Remove(image, L"/p/one.png", &left));
  EXPECT_EQ(left, 1);
  EXPECT_TRUE(catalogue.Retitle(image, L"/P/TWO.PNG", L"Second picture"));
  EXPECT_FALSE(catalogue.Retitle(image, L"/p/three.png", L"x"));

  CLocalCatalogue reread(m_settings.get());
  ASSERT_TRUE(reread.Load());
  ASSERT_EQ(reread.Find(image)->size(), 1u);
  EXPECT_EQ(reread.Find(image)->front().title, L"Second picture");
  for (int i = 0; i < kLocalCategoryKeys; ++i) EXPECT_NE(reread.Find(LocalCategoryKey(i)), nullptr) << i;
}

}  // namespace
}  // namespace orva::test
