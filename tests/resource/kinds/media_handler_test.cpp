// Video, audio and animation cards of cloudsim's list: each inserts its file
// in place of a placeholder by its own command, a video's card shows its
// poster and an audio card none, a missing player module inserts nothing,
// and a preview opens the downloaded file with the desktop's program only
// while the card that asked still shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cloud/cache/cache_location.h"
#include "resource/kinds/cloud_media_preview.h"
#include "resource/kinds/cloud_video_handler.h"
#include "tests/resource/kinds/handler_host_fixture.h"

namespace orva::test {
namespace {

struct SKindCase {
  int kind;
  int command;
  const char* poster;  // the poster the card loads, or null
};

class MediaHandlerTest : public HandlerHostTest {
 protected:
  CResourceItemExUI* FirstCard(int kind) {
    const std::vector<CResourceItemExUI*> cards = ShowCards(kind);
    EXPECT_FALSE(cards.empty()) << kind;
    return cards.empty() ? nullptr : cards.front();
  }
};

TEST_F(MediaHandlerTest, EachKindInsertsItsFileByItsCommandWherePlaceholderStood) {
  const SKindCase cases[] = {
      {2, 1102, "/files/a3000000-0000-4000-8000-000000000001_poster.png"},
      {5, 1103, nullptr},
      {4, 1104, "/files/a4000000-0000-4000-8000-000000000001_poster.png"},
  };
  Presentation(1);
  for (const SKindCase& item : cases) {
    m_window.List()->RemoveAll();
    inserts.seen.clear();
    CResourceItemExUI* card = FirstCard(item.kind);
    ASSERT_NE(card, nullptr);
    auto* handler = dynamic_cast<CCloudResourceHandler*>(card->GetHandler());
    ASSERT_NE(handler, nullptr) << item.kind;
    EXPECT_EQ(handler->GetThumbnailDownload() != nullptr, item.poster != nullptr) << item.kind;
    ASSERT_TRUE(PumpUntil([&] { return handler->GetThumbnailDownload() == nullptr; }));
    if (item.poster != nullptr) {
      EXPECT_EQ(m_server.RequestsTo(item.poster).size(), 1u) << item.kind;
    }
    ClickThroughInput(FindCardControl(card, L"btn1"));
    ASSERT_TRUE(InsertsDone(2)) << item.kind;
    EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, item.command})) << item.kind;
    EXPECT_EQ(InsertResult(1).second, 1) << item.kind << ": the file took the placeholder's place";
    EXPECT_EQ(Registered(), 0) << item.kind;
  }
}

TEST_F(MediaHandlerTest, AVideoWhosePlayerModuleIsMissingInsertsNothing) {
  m_modules.present = false;
  Presentation(1);
  CResourceItemExUI* card = FirstCard(2);
  ASSERT_NE(card, nullptr);
  auto* handler = dynamic_cast<CCloudResourceHandler*>(card->GetHandler());
  ClickThroughInput(FindCardControl(card, L"btn1"));
  EXPECT_EQ(handler->PendingPlaceholders(), 0) << "no placeholder was asked for";
  EXPECT_EQ(handler->GetDownloadId(), nullptr);
  // The poster's download ends before the test does: the teardown cancels downloads as the
  // program's close does, telling no one, which would leave the handler waiting for it for ever.
  ASSERT_TRUE(PumpUntil([&] { return handler->GetThumbnailDownload() == nullptr; }));
}

TEST_F(MediaHandlerTest, APreviewOpensTheDownloadedFileWhileItsCardStillShows) {
  CResourceItemExUI* card = FirstCard(4);
  ASSERT_NE(card, nullptr);
  auto* handler = dynamic_cast<CCloudResourceHandler*>(card->GetHandler());
  ASSERT_TRUE(PumpUntil([&] { return handler->GetThumbnailDownload() == nullptr; }));
  ClickThroughInput(FindCardControl(card, L"btn2"));
  ASSERT_NE(handler->GetDownloadId(), nullptr) << "the preview's download is listed";
  EXPECT_EQ(Registered(), 1);
  ASSERT_TRUE(PumpUntil([&] { return !services.opened.empty(); }));
  EXPECT_NE(services.opened[0].find(L"ZVCloud/Flash/a4000000-0000-4000-8000-000000000001.swf"), std::wstring::npos)
      << services.opened[0].c_str();
  EXPECT_EQ(Registered(), 0);
}

class OpenableDownloadTest : public ProgramFolderTest {};

TEST_F(OpenableDownloadTest, OnlyAPlainFileInsideTheCacheThatNothingWouldRunIsOpened) {
  const std::filesystem::path root(FullCachePath(L"ZVCloud/Video"));
  std::filesystem::create_directories(root);
  struct SCase {
    const char* name;
    bool executable;
    bool openable;
  };
  const SCase cases[] = {
      {"clip.mp4", false, true},   {"clip.desktop", false, false}, {"run.sh", false, false},
      {"setup.EXE", false, false}, {"clip2.mp4", true, false},
  };
  for (const SCase& item : cases) {
    const std::filesystem::path file = root / item.name;
    std::ofstream(file) << "bytes";
    std::filesystem::permissions(file, item.executable ? std::filesystem::perms::owner_all
                                                       : std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write);
    EXPECT_EQ(IsOpenableDownload(file.wstring()), item.openable) << item.name;
    std::filesystem::remove(file);
  }
  const std::filesystem::path outside = Root() / "outside.mp4";
  std::ofstream(outside) << "bytes";
  EXPECT_FALSE(IsOpenableDownload(outside.wstring())) << "outside the cache";
  std::filesystem::remove(outside);
  std::ofstream(outside) << "bytes";
  std::filesystem::create_directory_symlink(Root(), root / "link");
  EXPECT_FALSE(IsOpenableDownload((root / "link" / "outside.mp4").wstring())) << "a way out through a link";
  std::filesystem::remove(root / "link");
  EXPECT_FALSE(IsOpenableDownload((root / "missing.mp4").wstring()));
}

}  // namespace
}  // namespace orva::test
