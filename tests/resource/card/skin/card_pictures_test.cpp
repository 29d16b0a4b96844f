// Every picture an old-family card shows of its own, its kind's picture and
// its toolbar badge, is shipped in the run folder.
#include <gtest/gtest.h>

#include "resource/card/skin/course_item_ui.h"
#include "resource/card/skin/local_course_item_ui.h"
#include "resource/card/skin/local_exe_item_ui.h"
#include "resource/card/skin/local_media_items.h"
#include "resource/card/skin/local_question_item_ui.h"
#include "resource/card/skin/question_item_ui.h"
#include "resource/card/skin/resource_3d_item_ui.h"
#include "resource/card/skin/zvp_course_item_ui.h"
#include "tests/resource/card/skin/host_card_fixture.h"

namespace orva::test {
namespace {

class CardPicturesTest : public HostCardTest {
 protected:
  // The card's picture and badge as the skins name them ("" when it has none).
  std::vector<std::wstring> PicturesOf(DuiLib::CControlUI* card) {
    std::vector<std::wstring> pictures;
    for (const wchar_t* name : {L"image", L"icon"}) {
      DuiLib::CControlUI* control = m_window.List()->GetManager()->FindSubControlByName(card, name);
      if (control != nullptr && !control->GetBkImage().IsEmpty()) pictures.push_back(control->GetBkImage().GetData());
    }
    return pictures;
  }
  static bool Shipped(const std::wstring& picture) {
    return std::filesystem::is_regular_file(RunFolder() / "Skins" / ToFsPath(NativeRelativePath(picture)));
  }
};

TEST_F(CardPicturesTest, EveryCardsOwnPicturesAreShipped) {
  const std::vector<std::wstring> cloud = {L"id", L"name", L"", L"{}", L""};
  std::vector<DuiLib::CControlUI*> cards = {
      m_window.Add<CPhotoItemUI>([] { return new CPhotoItemUI; }, cloud),
      m_window.Add<CFlashItemUI>([] { return new CFlashItemUI; }, cloud),
      m_window.Add<CMusicItemUI>([] { return new CMusicItemUI; }, cloud),
      m_window.Add<CVideoItemUI>([] { return new CVideoItemUI; }, cloud),
      m_window.Add<CCourseItemUI>([] { return new CCourseItemUI; }, {L"name", L"id", L"", L"", L"{}"}),
      m_window.Add<C3DResourceItemUI>([] { return new C3DResourceItemUI; }, cloud),
      m_window.AddLocal<CLocalPhotoItemUI>([] { return new CLocalPhotoItemUI; }, L"", L"photo"),
      m_window.AddLocal<CLocalVideoItemUI>([] { return new CLocalVideoItemUI; }, L"", L"video"),
      m_window.AddLocal<CLocalFlashItemUI>([] { return new CLocalFlashItemUI; }, L"", L"flash"),
      m_window.AddLocal<CLocalMusicItemUI>([] { return new CLocalMusicItemUI; }, L"", L"music"),
      m_window.Add<CZvpCourseItemUI>([] { return new CZvpCourseItemUI; }, {L"name", L"id", L"", L"", L"{}"}),
      m_window.Add<CZvpxCourseItemUI>([] { return new CZvpxCourseItemUI; }, {L"name", L"id", L"", L"", L"{}"}),
      m_window.AddLocal<CLocalCourseItemUI>([] { return new CLocalCourseItemUI; }, L"", L"course"),
      m_window.AddLocal<CLocalExeItemUI>([] { return new CLocalExeItemUI; }, L"", L"vr"),
      m_window.Add<CQuestionItemUI>([] { return new CQuestionItemUI; }, {L"name", L"id", L"", L"", L"", L"", L"{}"}),
      m_window.Add<CCoursewareObjectsItemUI>([] { return new CCoursewareObjectsItemUI; },
                                             {L"name", L"id", L"", L"", L"", L"", L"{}"}),
      m_window.Add<CLocalQuestionItemUI>([] { return new CLocalQuestionItemUI; }, {L"name", L"", L"", L"", L""}),
  };
  ASSERT_TRUE(PumpUntil([&] { return !static_cast<CPhotoItemUI*>(cards[0])->IsLoadingThumbnail(); }));
  size_t named = 0;
  for (DuiLib::CControlUI* card : cards) {
    for (const std::wstring& picture : PicturesOf(card)) {
      ++named;
      EXPECT_TRUE(Shipped(picture)) << WideToUtf8(picture) << " of " << WideToUtf8(card->GetClass());
    }
  }
  EXPECT_GE(named, cards.size()) << "every card shows a picture";
}

}  // namespace
}  // namespace orva::test
