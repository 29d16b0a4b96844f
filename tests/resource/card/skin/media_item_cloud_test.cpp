// The old-family media cards against the loopback cloud, inserting into the
// in-memory presentation host: the 240-pixel thumbnail, the insert of each
// kind, the document stamp, the open, the download into the local list and
// the photo-group preview.
#include <gtest/gtest.h>

#include "app/services/document_stamp.h"
#include "tests/resource/card/skin/host_card_fixture.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// What the group explorer takes into its local list: event 1011's category, title and file.
struct SLocalListListener {
  struct SSeen {
    intptr_t category;
    std::wstring title, path;
  };
  // The bus holds a delegate to this very object until the destructor takes it off, so a listener
  // must stay where it was constructed and not be copied.
  SLocalListListener() {
    CEventBus::GetInstance()->Subscribe(kDownloadedToLocalEvent, MakeEventDelegate(this, &SLocalListListener::On));
  }
  ~SLocalListListener() {
    CEventBus::GetInstance()->Unsubscribe(kDownloadedToLocalEvent, MakeEventDelegate(this, &SLocalListListener::On));
  }
  bool On(SEventRecord* record) {
    auto* list = reinterpret_cast<CByteStream*>(record->second);
    // The stream arrives with its position wherever its last user left it, so reading starts from
    // the beginning. The title comes first and the path second; swapping the reads would swap the
    // values.
    list->position = 0;
    const std::wstring title = list->ReadWString();
    seen.push_back({record->first, title, list->ReadWString()});
    return true;
  }
  std::vector<SSeen> seen;
};

class MediaItemCloudTest : public HostCardTest {
 protected:
  // Builds the record a cloud card is filled from. The name "board" with the path "/img/board.png"
  // gives "id-board", "board", "${ref-path}/img/board.png" and "{}". The optional fifth entry is
  // the separate thumbnail address that the video cards are given.
  template <typename Card>
  Card* AddCard(const std::string& path, const std::wstring& name, const std::wstring& extra = L"") {
    std::vector<std::wstring> record = {L"id-" + name, name, L"${ref-path}" + Utf8ToWide(path), L"{}"};
    if (!extra.empty()) record.push_back(extra);
    return m_window.Add<Card>([] { return new Card; }, record);
  }
  // Button 0 inserts. Button 1 opens the file, or on a picture card shows the preview.
  static void Press(CResourceItemUI* card, int button) {
    DuiLib::TNotifyUI notify;
    card->OnToolbarButton(button, notify);
  }
  DuiLib::CControlUI* Named(DuiLib::CControlUI* card, const wchar_t* name) {
    return m_window.List()->GetManager()->FindSubControlByName(card, name);
  }
  struct SControl {
    // Taken from the shape as plain values, so a list made before an insert can be compared with
    // one made after it. The sizes are in points.
    std::wstring progId;
    float width, height;
  };
  static int Count(const std::vector<SControl>& controls, const std::wstring& progId) {
    return static_cast<int>(std::count_if(controls.begin(), controls.end(), [&](const SControl& c) { return c.progId == progId; }));
  }
  // The control objects of every slide.
  std::vector<SControl> ControlsOnSlides() {
    std::vector<SControl> controls;
    for (int slide = 1; slide <= ActiveSlideCount(); ++slide) {
      Shapes shapes = ActiveSlide(slide).GetShapes();
      // Slides and shapes are counted from 1, as in PowerPoint's own collections.
      for (int index = 1; index <= shapes.GetCount(); ++index) {
        Shape shape = shapes.Item(VARIANT::I4(index));
        // Pictures and text have no control to name, so the OLE format is asked of control objects
        // alone.
        if (shape.GetType() != msoOLEControlObject) continue;
        controls.push_back({shape.GetOLEFormat().GetProgID(), shape.GetWidth(), shape.GetHeight()});
      }
    }
    return controls;
  }
  Shape LastShapeOfSlide(int index) {
    Shapes shapes = ActiveSlide(index).GetShapes();
    return shapes.Item(VARIANT::I4(shapes.GetCount()));
  }
};

TEST_F(MediaItemCloudTest, APictureCardShowsIts240ThumbnailAndInsertsThePictureAtItsPixelSize) {
  // The file is stored before the card is made, because the card starts to fetch its thumbnail as
  // soon as it is added.
  m_store->Put("/img/board.png", PngOf(300, 200));
  auto* card = AddCard<CPhotoItemUI>("/img/board.png", L"board");
  ASSERT_TRUE(card->IsLoadingThumbnail()) << "the mask lies over the picture while it loads";
  ASSERT_TRUE(PumpUntil([&] { return !card->IsLoadingThumbnail(); }));
  const auto fetched = m_server.RequestsTo("/v0.1/download");
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0].Query("size"), "240");

  Presentation(1);
  const int before = ActiveSlide(1).GetShapes().GetCount();
  Press(card, 0);
  ASSERT_TRUE(InsertsFinished(1));
  ASSERT_EQ(ActiveSlide(1).GetShapes().GetCount(), before + 1);
  Shape picture = LastShapeOfSlide(1);
  EXPECT_EQ(picture.GetType(), msoPicture);
  // 300 x 72 / 96 = 225 points. Had the 240-pixel thumbnail been inserted instead, the width would
  // be 180.
  EXPECT_NEAR(picture.GetWidth(), 225, 0.01) << "300 pixels wide, as the file's header says";
  EXPECT_NEAR(picture.GetHeight(), 150, 0.01);
}

TEST_F(MediaItemCloudTest, APresentationChangedDuringTheDownloadGetsNoInsert) {
  m_store->Put("/img/late.png", PngOf(20, 20));
  auto* card = AddCard<CPhotoItemUI>("/img/late.png", L"late");
  // The thumbnail is fetched first, so that the request counted later and the progress bar belong
  // to the insert.
  ASSERT_TRUE(PumpUntil([&] { return !card->IsLoadingThumbnail(); }));
  Presentation(1);
  const int before = ActiveSlide(1).GetShapes().GetCount();
  Press(card, 0);
  // Nothing has been pumped since the press, so the download is still under way when the stamp
  // changes.
  ASSERT_TRUE(Named(card, L"progress")->IsVisible());
  RenewDocumentStamp();  // the frame opened another presentation meanwhile
  ASSERT_TRUE(PumpUntil([&] { return !Named(card, L"progress")->IsVisible(); }));
  // One request for the thumbnail and one for the file: the insert was dropped after a completed
  // download, not because the download failed.
  EXPECT_EQ(m_server.RequestsTo("/v0.1/download").size(), 2u) << "the file came";
  EXPECT_TRUE(inserts.seen.empty());
  EXPECT_EQ(ActiveSlide(1).GetShapes().GetCount(), before);
}

TEST_F(MediaItemCloudTest, EachMediumEntersThePresentationAsItsKindDoes) {
  m_store->Put("/m/clip.SWF", "FWS-clip");
  m_store->Put("/m/clip.mp4", "mp4-clip");
  m_store->Put("/m/anim.swf", "FWS-anim");
  m_store->Put("/m/song.mp3", "ID3-song");
  const std::wstring flash = L"ShockwaveFlash.ShockwaveFlash";
  Presentation(1);
  // This video goes in first and alone, so the single control on the slides tells the player's
  // ProgID. Its thumbnail address leads to a file that was not stored, which does not hinder the
  // insert.
  auto* video = AddCard<CVideoItemUI>("/m/clip.mp4", L"clip4", L"${ref-path}/m/none.png");
  Press(video, 0);
  ASSERT_TRUE(InsertsFinished(1));
  ASSERT_EQ(ControlsOnSlides().size(), 1u);
  const std::wstring player = ControlsOnSlides()[0].progId;  // the controller's own media player object
  ASSERT_NE(player, flash);

  struct SCase {
    const char* what;
    CMediaItemUI* card;
    // A reference, bound to flash or player, which are both locals that outlive the table.
    const std::wstring& progId;
  } cases[] = {
      {"a video whose file ends in .SWF", AddCard<CVideoItemUI>("/m/clip.SWF", L"clip", L"${ref-path}/m/none.png"), flash},
      {"Flash", AddCard<CFlashItemUI>("/m/anim.swf", L"anim"), flash},
      {"audio dropped nowhere", AddCard<CMusicItemUI>("/m/song.mp3", L"song"), player},
  };
  // The insert of the first video is already counted.
  size_t done = 1;
  for (const SCase& item : cases) {
    SCOPED_TRACE(item.what);
    const auto before = ControlsOnSlides();
    item.card->OnDrop();
    ASSERT_TRUE(InsertsFinished(++done));
    const auto after = ControlsOnSlides();
    // Exactly one control more, and the next check finds it under the expected ProgID, so an
    // insert of the wrong kind cannot pass.
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(Count(after, item.progId), Count(before, item.progId) + 1);
  }
  // The audio goes where the controller puts it, at 200 x 120.
  const auto controls = ControlsOnSlides();
  // The first video has the same ProgID, so the size picks out the audio: 200 x 120 pixels are 150
  // x 90 points.
  EXPECT_EQ(std::count_if(controls.begin(), controls.end(), [&](const SControl& c) {
              return c.progId == player && std::abs(c.width - 150) < 0.01 && std::abs(c.height - 90) < 0.01;
            }),
            1);
}

TEST_F(MediaItemCloudTest, TheSecondButtonOpensTheFileWithTheShellAndThePictureCardPreviewsItsGroup) {
  m_store->Put("/m/anim.swf", "FWS-anim");
  m_store->Put("/img/a.png", PngOf(10, 10));
  auto* flash = AddCard<CFlashItemUI>("/m/anim.swf", L"anim");
  Press(flash, 1);
  // The file has to be downloaded before it can be opened, so the call comes some time after the
  // press. The preview below is there as soon as the press returns.
  ASSERT_TRUE(PumpUntil([&] { return !services.opened.empty(); }));
  EXPECT_TRUE(std::filesystem::exists(ToFsPath(services.opened[0])));
  EXPECT_TRUE(services.opened[0].ends_with(L"anim.swf"));

  auto* picture = AddCard<CPhotoItemUI>("/img/a.png", L"a");
  Press(picture, 1);
  ASSERT_EQ(services.previews.size(), 1u);
  const auto& preview = services.previews[0];
  EXPECT_EQ(preview.request.content, SPreviewRequest::EContent::kPhotoGroup);
  EXPECT_EQ(preview.request.firstType, 2);
  EXPECT_EQ(preview.request.secondType, 2);
  EXPECT_EQ(preview.request.flag, 1);
  // The stream reads the preview's bytes in place, so they must outlive it. The cast serves the
  // parameter's type; the bytes are just read.
  CByteStream record = CByteStream::Borrowed(const_cast<uint8_t*>(preview.record.data()), static_cast<int>(preview.record.size()));
  EXPECT_EQ(record.ReadPointer(), m_window.List()) << "the list, as 8 bytes";
  // The list counts from 0 and the Flash card was added first.
  EXPECT_EQ(record.ReadInt(), 1) << "the card's index in it";
}

TEST_F(MediaItemCloudTest, DownloadToLocalRaisesItsCategoryWithTitleAndFileAndThePictureTakesIts240Rendition) {
  m_store->Put("/img/map.png", PngOf(10, 10));
  m_store->Put("/m/song.mp3", "ID3-song");
  // Subscribed before the first download starts, so no event can be missed.
  SLocalListListener listener;
  std::vector<SLocalListListener::SSeen>& seen = listener.seen;
  auto* picture = AddCard<CPhotoItemUI>("/img/map.png", L"map");
  ASSERT_TRUE(PumpUntil([&] { return !picture->IsLoadingThumbnail(); }));
  // Forgets the thumbnail's own request, leaving those made by DownloadToLocal.
  m_server.ClearRequests();
  picture->DownloadToLocal();
  ASSERT_TRUE(PumpUntil([&] { return seen.size() == 1; }));
  EXPECT_EQ(seen[0].category, 2);
  EXPECT_EQ(seen[0].title, L"map");
  EXPECT_TRUE(std::filesystem::exists(ToFsPath(seen[0].path)));
  const auto fetched = m_server.RequestsTo("/v0.1/download");
  // This also holds when there is no request at all, as when the rendition fetched for the
  // thumbnail is used again.
  for (const auto& request : fetched) EXPECT_EQ(request.Query("size"), "240");

  auto* song = AddCard<CMusicItemUI>("/m/song.mp3", L"song");
  song->DownloadToLocal();
  ASSERT_TRUE(PumpUntil([&] { return seen.size() == 2; }));
  // Pictures come under category 2 and audio under 5.
  EXPECT_EQ(seen[1].category, 5);
  EXPECT_EQ(seen[1].title, L"song");
  EXPECT_NE(LastToast().find(L"song"), std::wstring::npos);
}

TEST_F(MediaItemCloudTest, APictureWhoseThumbnailCannotBeFetchedShowsTheNoImagePictureWithoutToolbar) {
  // Nothing was stored at this path, so the fetch fails. The loading state must end on failure
  // too, or the wait below would run out.
  auto* card = AddCard<CPhotoItemUI>("/img/missing.png", L"missing");
  ASSERT_TRUE(PumpUntil([&] { return !card->IsLoadingThumbnail(); }));
  auto* image = static_cast<DuiLib::CLabelUI*>(Named(card, L"image"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(std::wstring(image->GetBkImage().GetData()), kNoImagePicture);
  EXPECT_FALSE(card->Toolbar()->IsVisible());
}

TEST_F(MediaItemCloudTest, ACardThatGoesWhileItsFetchesRunHearsNothingOfThem) {
  // Two cards of one picture share the cache's downloads: the one that stays
  // hears its answers, the one that went hears none of them.
  m_store->Put("/img/brief.png", PngOf(10, 10));
  // Both cards have the same path and name, so nothing but the card itself can tell their answers
  // apart.
  auto* gone = AddCard<CPhotoItemUI>("/img/brief.png", L"brief");
  auto* kept = AddCard<CPhotoItemUI>("/img/brief.png", L"brief");
  Presentation(1);
  SLocalListListener listener;
  // Each card asks for its insert and its download before anything is pumped, so with the
  // thumbnail three answers are outstanding for the first card when it is removed.
  for (CPhotoItemUI* card : {gone, kept}) {
    Press(card, 0);
    card->DownloadToLocal();
  }
  m_window.List()->Remove(gone);
  // Waits for all three answers of the card that stayed.
  ASSERT_TRUE(PumpUntil([&] { return !kept->IsLoadingThumbnail() && inserts.seen.size() == 1 && listener.seen.size() == 1; }));
  PumpUntil([] { return true; });
  // An answer that still reached the removed card would make either count two.
  EXPECT_EQ(inserts.seen.size(), 1u);
  EXPECT_EQ(listener.seen.size(), 1u);
}

}  // namespace
}  // namespace orva::test
