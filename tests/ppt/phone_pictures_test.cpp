// Phone pictures through the manager's command 47 against the in-memory host:
// placement from the phone's fractions, the batch slide, and the store's records.
#include <gtest/gtest.h>

#include "core/text/string_convert.h"
#include "ppt/controller/slide_action_store.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "tests/ppt/host_controller_fixture.h"
#include "tests/ppt/recording_controller.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

class PhonePicturesTest : public HostControllerTest {
 protected:
  void SetUp() override {
    HostControllerTest::SetUp();
    GetSlideActionStore()->Reset();
    manager = std::make_unique<CPPTControllerManager>(0, std::make_shared<CRecordingFactory>());
  }
  void TearDown() override {
    manager.reset();
    GetSlideActionStore()->Reset();
    HostControllerTest::TearDown();
  }
  // Runs command 47 as the control dispatcher does, after reading its code.
  void Send(int slideIndex, int count, const std::vector<SPhonePicture>& pictures) {
    CByteStream command(64);
    for (int value : {47, slideIndex, count}) command.WriteInt(value);
    for (const SPhonePicture& picture : pictures) {
      command.WriteWString(picture.path);
      for (float value : {picture.x, picture.y, picture.width, picture.aspect}) command.WriteFloat(value);
    }
    command.position = 0;
    command.ReadInt();
    manager->InsertPicturesFromMobile(*controller, command);
  }
  static PhonePictureRect Recorded(const std::wstring& key) {
    PhonePictureRect rect;
    EXPECT_TRUE(GetSlideActionStore()->FindPictureRect(key, &rect)) << WideToUtf8(key);
    return rect;
  }

  std::unique_ptr<CPPTControllerManager> manager;
};

TEST_F(PhonePicturesTest, PicturesArePlacedAtThePhonesFractionsAndRecordedUnderTheirFileName) {
  Presentation(3);
  const std::wstring path = WritePicture(Home() / "phone.png", 64, 48, 0xFF00FF00);
  Send(2, 2, {{path, 0.25f, 0.5f, 0.5f, 0.75f}, {L"C:\\phone\\gone.png", 0.1f, 0.1f, 0.2f, 1.0f}});

  EXPECT_EQ(GetSlideActionStore()->PhoneSlideId(), SlideAt(2).GetSlideID());
  ASSERT_EQ(SlideAt(2).GetShapes().GetCount(), 1) << "the picture that cannot be read adds nothing";
  ExpectBox(LastShape(SlideAt(2)), 240, 270, 480, 360);
  const PhonePictureRect placed = Recorded(path);  // no backslash: the whole path is the key
  EXPECT_EQ(placed.shapeId, LastShape(SlideAt(2)).GetId());
  EXPECT_FLOAT_EQ(placed.left, 240);
  EXPECT_FLOAT_EQ(placed.height, 360);
  const PhonePictureRect missing = Recorded(L"gone.png");
  EXPECT_EQ(missing.shapeId, -1);
  EXPECT_FLOAT_EQ(missing.width, 192);
}

TEST_F(PhonePicturesTest, LaterBatchesLandOnTheFirstBatchsSlideUntilTheStoreIsReset) {
  Presentation(5);
  const std::wstring path = WritePicture(Home() / "p.png", 16, 16, 0xFFFF0000);
  Send(2, 1, {{path, 0, 0, 0.1f, 1}});
  Send(5, 1, {{path, 0.5f, 0, 0.1f, 1}});
  EXPECT_EQ(SlideAt(2).GetShapes().GetCount(), 2);
  EXPECT_EQ(SlideAt(5).GetShapes().GetCount(), 0);

  GetSlideActionStore()->SetPhoneSlideId(-1);
  Send(5, 1, {{path, 0, 0, 0.1f, 1}});
  EXPECT_EQ(SlideAt(5).GetShapes().GetCount(), 1);
}

TEST_F(PhonePicturesTest, AMissingSlideOrACountPastTheEntriesInsertsOnlyWhatIsThere) {
  Presentation(2);
  const std::wstring path = WritePicture(Home() / "p.png", 16, 16, 0xFFFF0000);
  Send(9, 1, {{path, 0, 0, 0.1f, 1}});
  EXPECT_EQ(GetSlideActionStore()->PhoneSlideId(), -1) << "no slide 9: the store is left as it was";
  EXPECT_EQ(SlideAt(1).GetShapes().GetCount() + SlideAt(2).GetShapes().GetCount(), 0);

  Send(1, 1000, {{path, 0, 0, 0.1f, 1}});
  EXPECT_EQ(SlideAt(1).GetShapes().GetCount(), 1);
}

}  // namespace
}  // namespace orva::test
