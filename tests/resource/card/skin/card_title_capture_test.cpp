// Cards of this family with long Chinese and Tibetan titles and a title
// that looks like the label markup, painted with the shipped skins and
// pictures into tests/output/resource-card-skin for a reviewer: a title is
// always plain text, and a long one stays within its card.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dui/label_ui.h"
#include "resource/card/skin/local_course_item_ui.h"
#include "resource/card/skin/local_question_item_ui.h"
#include "resource/card/skin/question_item_ui.h"
#include "resource/card/skin/zvp_course_item_ui.h"
#include "tests/resource/card/skin/host_card_fixture.h"

namespace orva::test {
namespace {

// Makes four cards of different classes for one title, paints them together into one PNG and
// checks the name label of each. The fixture builds on the host card fixture, whose window and
// list it uses, and only changes where skins and pictures are read from. The single test runs the
// same round for each of the three titles, emptying the shared list before each one.
const std::wstring kChinese = L"初中物理第三章第二节：磁场对通电导线的作用力与左手定则的综合应用练习及课堂小结";
const std::wstring kTibetan = L"སློབ་ཚན་གསུམ་པ། རང་བྱུང་ཚན་རིག་གི་སློབ་ཁྲིད་ཀྱི་དཔེ་མཚོན་དང་སྦྱོང་བརྡར་ཁག";
const std::wstring kMarkup = L"{c #FF0000}x";

class CardTitleCaptureTest : public HostCardTest {
 protected:
  // The base set-up sets its own resource path and opens the window, so the path set here must
  // come second; cards are built later and use this one.
  void SetUp() override {
    HostCardTest::SetUp();
    DuiLib::CPaintManagerUI::SetResourcePath((FromFsPath(RunFolder()) + L"/").c_str());
  }
  DuiLib::CLabelUI* NameOf(DuiLib::CControlUI* card) {
    return static_cast<DuiLib::CLabelUI*>(m_window.List()->GetManager()->FindSubControlByName(card, L"name"));
  }
  // The strings are written to the record in this order, so each list has to match what its class
  // reads back. The title comes first for the listed cards, while the local course takes it as its
  // name, after an empty path.
  std::vector<DuiLib::CControlUI*> CardsTitled(const std::wstring& title) {
    return {
        m_window.Add<CZvpCourseItemUI>([] { return new CZvpCourseItemUI; }, {title, L"id", L"", L"", L"{}"}),
        m_window.Add<CQuestionItemUI>([] { return new CQuestionItemUI; }, {title, L"id", L"", L"", L"", L"", L"{}"}),
        m_window.AddLocal<CLocalCourseItemUI>([] { return new CLocalCourseItemUI; }, L"", title, L"第三章"),
        m_window.Add<CLocalQuestionItemUI>([] { return new CLocalQuestionItemUI; }, {title, L"", L"", L"", L""}),
    };
  }
};

TEST_F(CardTitleCaptureTest, LongAndMarkedUpTitlesShowAsPlainTextWithinTheirCards) {
  const std::filesystem::path output = ORVA_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(output);
  const struct {
    const char* file;
    std::wstring title;
  } captures[] = {{"titles_chinese.png", kChinese}, {"titles_tibetan.png", kTibetan}, {"titles_markup.png", kMarkup}};
  for (const auto& capture : captures) {
    SCOPED_TRACE(capture.file);
    m_window.List()->RemoveAll();
    const std::vector<DuiLib::CControlUI*> cards = CardsTitled(capture.title);
    for (DuiLib::CControlUI* card : cards) {
      DuiLib::CLabelUI* name = NameOf(card);
      ASSERT_NE(name, nullptr) << WideToUtf8(card->GetClass());
      EXPECT_EQ(std::wstring(name->GetText().GetData()), capture.title) << WideToUtf8(card->GetClass());
      EXPECT_FALSE(name->IsShowHtml()) << "a title is never markup: " << WideToUtf8(card->GetClass());
    }
    // The list is marked for a new layout before it is painted, and the positions are compared
    // only after the capture.
    m_window.List()->NeedUpdate();
    const std::filesystem::path file = output / capture.file;
    // Asserted, because file_size throws when the file does not exist.
    ASSERT_TRUE(m_window.List()->GetManager()->CaptureToPng(FromFsPath(file).c_str()));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    for (DuiLib::CControlUI* card : cards) {
      const RECT name = NameOf(card)->GetPos();
      const RECT whole = card->GetPos();
      EXPECT_LE(name.right, whole.right) << "the title stays within its card";
    }
  }
}

}  // namespace
}  // namespace orva::test
