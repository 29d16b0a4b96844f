// Factory cards painted with titles a teacher's list can carry: 300 Tibetan
// characters, a long Chinese title and a title that looks like the toolkit's
// markup, in the name, the chapter row and the provider row. Each shows on
// one line inside its own box, cut with an ellipsis, and markup is drawn as
// the characters it is made of. The capture is kept for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "cloud/model/cloud_resource_model.h"
#include "core/text/string_convert.h"
#include "platform/dui/render_engine.h"
#include "platform/win/display.h"
#include "resource/card/thumbnail_item_ui.h"
#include "tests/resource/card/card_column_fixture.h"
#include "tests/support/frame_png.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

constexpr int kCardWidth = 186;
constexpr const wchar_t* kMarkup = L"{c #FF0000}{f 180000}x";

std::wstring Tibetan300() {
  const std::wstring syllables = L"བོད་ཡིག་སློབ་ཚན་";
  std::wstring text;
  while (text.size() < 300) text += syllables;
  return text.substr(0, 300);
}

const std::wstring kChinese =
    L"第一章 细胞是生命活动的基本单位：从显微镜下的洋葱表皮细胞到动物细胞的结构与功能的完整课件与课后练习";

struct SInk {
  LONG left = INT32_MAX;
  LONG right = INT32_MIN;
  LONG top = INT32_MAX;
  LONG bottom = INT32_MIN;
  int red = 0;
  bool Any() const { return right >= left; }
};

class CardTitleCaptureTest : public CardColumnTest {
 protected:
  CardTitleCaptureTest() : CardColumnTest(kCardWidth, 1900) {}
  // A card of that kind titled `title`, whose handler gives the chapter and provider rows their texts.
  CStyleItemUI* AddCard(int kind, int mode, const std::wstring& title, const std::wstring& chapter,
                        const std::wstring& provider) {
    CStyleItemUI* card = CreateResourceItem(mode, kind, 0, true);
    EXPECT_NE(card, nullptr);
    if (card == nullptr) return nullptr;
    auto* model = new CCloudResourceModel;
    model->text = title;
    model->identifier = L"id-" + std::to_wstring(Column()->GetCount());
    card->GetHandler()->SetModel(ModelHandle<IModel>(model));
    auto& handler = dynamic_cast<CRecordingItemHandler&>(*card->GetHandler());
    handler.chapterInfo = chapter;
    handler.provider = provider;
    Column()->Add(card);
    return card;
  }
  orva::win::SFrame Capture() {
    m_window.GetPaintManager().NeedUpdate();
    m_window.GetPaintManager().Paint();
    PumpWindowMessages();
    return orva::win::CaptureWindow(m_window.GetHWND());
  }
  // The drawn pixels inside a control's box: those far from the box's commonest colour.
  static SInk InkIn(const orva::win::SFrame& shot, const RECT& box) {
    std::map<uint32_t, int> counts;
    for (LONG y = box.top; y < box.bottom; ++y) {
      for (LONG x = box.left; x < box.right; ++x) ++counts[shot.pixels[y * shot.size.cx + x] & 0xFFFFFF];
    }
    uint32_t ground = 0;
    int most = 0;
    for (const auto& [colour, count] : counts) {
      if (count > most) std::tie(ground, most) = std::tie(colour, count);
    }
    SInk ink;
    for (LONG y = box.top; y < box.bottom; ++y) {
      for (LONG x = box.left; x < box.right; ++x) {
        const uint32_t pixel = shot.pixels[y * shot.size.cx + x];
        int far = 0;
        for (int shift : {0, 8, 16}) {
          far = std::max(far, std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((ground >> shift) & 0xFF)));
        }
        if (far < 60) continue;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        ink.red += ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) < 80 && (pixel & 0xFF) < 80;
      }
    }
    return ink;
  }
  int TextWidth(DuiLib::CLabelUI* label, const std::wstring& text) {
    DuiLib::CPaintManagerUI& manager = m_window.GetPaintManager();
    return DuiLib::CRenderEngine::GetTextSize(manager.GetPaintDC(), &manager, text.c_str(), label->GetFont(),
                                              DuiLib::DT_SINGLELINE)
        .cx;
  }
};

TEST_F(CardTitleCaptureTest, LongAndMarkedUpTitlesShowOnOneLineInTheirBoxCutWithAnEllipsisAndMarkupAsText) {
  // A cloud-drive courseware card (kind 102) has a chapter row, a question card (kind 6) a provider row.
  const std::wstring tibetan = Tibetan300();
  const std::wstring markedProvider = L"{c #FF0000}人教社";
  const struct {
    int kind;
    std::wstring title;
    std::wstring chapter;
    std::wstring provider;
  } kCards[] = {
      {102, tibetan, tibetan, L""}, {102, kChinese, kChinese, L""},     {102, kMarkup, kMarkup, L""},
      {6, tibetan, L"", L"人教社"}, {6, kChinese, L"", markedProvider}, {6, kMarkup, L"", L"人教社"},
      {1, kChinese, L"", L""},      {9, tibetan, L"", L""},             {11, kMarkup, L"", L""},
  };
  struct SRow {
    const char* what;
    size_t card;
    const wchar_t* label;
    bool longerThanItsBox;
  };
  const std::vector<SRow> rows = {
      {"Tibetan name", 0, L"name", true},
      {"Tibetan chapter", 0, L"chapter_info", true},
      {"Chinese name", 1, L"name", true},
      {"Chinese chapter", 1, L"chapter_info", true},
      {"markup name", 2, L"name", false},
      {"markup chapter", 2, L"chapter_info", false},
      {"Tibetan name beside the provider", 3, L"name", true},
      {"Chinese name beside a marked-up provider", 4, L"name", true},
      {"marked-up provider", 4, L"provider_name", false},
      {"markup name beside the provider", 5, L"name", true},
      {"Chinese name of a side panel courseware", 6, L"name", true},
      {"Tibetan name of a played courseware", 7, L"name", true},
      {"markup name of an opened courseware", 8, L"name", false},
  };
  std::vector<CStyleItemUI*> cards;
  for (const auto& card : kCards) {
    // Cloud-drive courseware in card mode 1 is a plain card, not a shadowed one.
    cards.push_back(AddCard(card.kind, card.kind == 102 ? 1 : -1, card.title, card.chapter, card.provider));
    ASSERT_NE(cards.back(), nullptr) << card.kind;
  }
  const orva::win::SFrame shot = Capture();
  ASSERT_EQ(shot.size.cx, kCardWidth);
  EXPECT_TRUE(SaveFramePng(shot, std::filesystem::path(ORVA_TEST_OUTPUT_DIR) / "card-titles.png"));

  for (size_t i = 0; i < rows.size(); ++i) {
    const SRow& row = rows[i];
    SCOPED_TRACE(row.what);
    auto* label = FindCardControl<DuiLib::CLabelUI>(cards[row.card], row.label);
    ASSERT_NE(label, nullptr);
    const auto& card = kCards[row.card];
    const std::wstring text = std::wstring(row.label) == L"name"           ? card.title
                              : std::wstring(row.label) == L"chapter_info" ? card.chapter
                                                                           : card.provider;
    EXPECT_EQ(label->GetText().GetData(), text);
    EXPECT_FALSE(label->IsShowHtml());
    EXPECT_TRUE(label->GetTextStyle() & DuiLib::DT_SINGLELINE);
    EXPECT_TRUE(label->GetTextStyle() & DuiLib::DT_END_ELLIPSIS);
    const RECT box = label->GetPos();
    ASSERT_GT(box.right - box.left, 0);
    ASSERT_LE(box.right, kCardWidth) << "the row keeps inside the card";
    const SInk ink = InkIn(shot, box);
    ASSERT_TRUE(ink.Any()) << "the text is drawn";
    EXPECT_EQ(ink.red, 0) << "markup is never obeyed";
    const int whole = TextWidth(label, text);
    if (row.longerThanItsBox) {
      EXPECT_GT(whole, box.right - box.left);
      EXPECT_GE(ink.right, box.right - 16) << "the cut text runs up to its ellipsis at the box's end";
    } else {
      EXPECT_LE(whole, box.right - box.left);
      EXPECT_NEAR(ink.right - ink.left + 1, whole, 4) << "every character of the markup is drawn, in the row's font";
    }
    // One line: the ink of a second line would lie below the first line's height.
    const SIZE line = DuiLib::CRenderEngine::GetTextSize(m_window.GetPaintManager().GetPaintDC(),
                                                         &m_window.GetPaintManager(), L"Ag", label->GetFont(),
                                                         DuiLib::DT_SINGLELINE);
    EXPECT_LE(ink.bottom - ink.top + 1, line.cy + 2);
  }
}

}  // namespace
}  // namespace orva::test
