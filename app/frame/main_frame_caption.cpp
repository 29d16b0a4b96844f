// What the main frame puts into its caption when it is made: the right-anchored
// group (download, account, the chapter plate with next, preparation and
// previous on it), each placed from the one before and from the side panel's
// width, then the logo and the command buttons in flow from the left.
#include <cwchar>

#include "app/frame/main_frame.h"
#include "app/settings/app_settings.h"
#include "app/shell/pavlet_app.h"
#include "app/skin/skin_image_cache.h"
#include "core/log/log.h"
#include "platform/dui/language.h"

namespace {

constexpr int kHeadText = 136016;
constexpr int kPreparationText = 136039;
constexpr int kTitleText = 127005;
constexpr int kStepLeft = 62;  // from one right-anchored button to the next
constexpr Gdiplus::ARGB kPlateTextColour = 0x00FFFFFF;

struct SCommandButton {
  int id;
  int text;
  int width;
  const wchar_t* module;  // shown only while this module is visible; null: always
};
constexpr SCommandButton kCommandButtons[] = {{9, 136018, 50, nullptr},  {10, 136019, 50, nullptr},
                                              {11, 136024, 50, nullptr}, {12, 136038, 50, nullptr},
                                              {14, 136037, 50, nullptr}, {18, 136023, 84, nullptr},
                                              {19, 136041, 50, nullptr}, {20, 136042, 50, L"Module_MobileConnect"}};

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

// `from` moved left (away from the right edge) by `by`, `width` wide, between `top` and `bottom`.
RECT LeftOf(const RECT& from, int by, int width, int top, int bottom) {
  const int left = from.left + by;
  return RECT{left, top, left - width, bottom};
}

}  // namespace

void CMainFrame::CreateCaptionContent() {
  SkinImageCache* images = SkinImageCache::GetInstance();
  images->GetImage(L"tip_test.png");
  const int panelWidth = GetAppSettings()->rightBarWidth;
  const RECT download{120 + panelWidth - 65, 10, 120 + panelWidth - 65 - 30, 40};
  m_pBtnDownload = AddNamedButton(3, 216, download, L"download", L"", true, true);
  m_pBtnDownload->toggle = true;

  RECT last = download;
  if (GetAppSettings()->IsModuleVisible(L"Module_Login")) {
    last = LeftOf(download, kStepLeft, 42, 4, 46);
    m_pBtnHead = AddStripButton(217, last, nullptr, 3, Text(kHeadText), true);
    SetButtonIconImages(*m_pBtnHead, L"head", 42, 42);
    m_pBtnHead->fixedWidth = true;
    m_pBtnHead->maxTextWidth = 100;
    SetVipBadge(*m_pBtnHead, RECT{10, 0, 32, 14});
    m_accountCaption.ShowMemberBadge(false);
  }

  m_pBtnChapter = AddStripButton(218, RECT{last.left + 208, 5, last.left + 22, 45},
                                 images->GetImage(L"chapter_bk.png"), 1, L"", true);
  m_pBtnChapter->drawText = false;
  m_pBtnChapter->fixedWidth = true;
  m_pBtnChapter->nineGrid = true;
  m_pBtnChapter->gridMargins = RECT{20, 20, 20, 20};
  m_pBtnChapter->hitTestable = false;
  m_pBtnChapter->textColours[0] = kPlateTextColour;
  m_pBtnChapter->noAdvance = true;
  m_pBtnChapter->textPadding = 186;
  m_pBtnChapter->maxTextWidth = 300;

  const RECT next = LeftOf(last, kStepLeft, 42, 4, 46);
  m_pBtnNext = AddNamedButton(4, 219, next, L"next", L"", true, true);
  m_pBtnNext->textPadding = 0;

  const RECT preparation = LeftOf(next, 100, 96, next.top, next.bottom);
  m_pBtnPreparation = AddStripButton(220, preparation, nullptr, 3, L"", true);
  SetButtonIconImages(*m_pBtnPreparation, L"icon_preparation", 96, 40);
  m_pBtnPreparation->SetSecondText(Text(kPreparationText));
  m_pBtnPreparation->textColours[0] = 0xFFFFFFFF;
  m_pBtnPreparation->fixedWidth = true;
  m_pBtnPreparation->nineGrid = true;
  m_pBtnPreparation->maxTextWidth = 300;
  m_pBtnPreparation->textPadding = 0;

  m_pBtnPrevious = AddNamedButton(4, 221, LeftOf(preparation, 47, 42, next.top, next.bottom), L"previous", L"", true,
                                  true);
  m_pBtnPrevious->textPadding = 0;

  CreateLeftCaptionButtons();
  CreateAuxiliaryWindows();
  StartFirstUpdateCheck();
}

void CMainFrame::CreateLeftCaptionButtons() {
  CDUIButton* logo = AddNamedButton(3, 7, RECT{10, 0, 60, 50}, L"button", L"", false, true);
  logo->SetIcon(SkinImageCache::GetInstance()->GetImage(L"logo.png"), false, 40, 36, 5, -1);
  logo->nineGrid = true;
  logo->fixedWidth = true;
  wchar_t tooltip[260] = {};
  std::swprintf(tooltip, 260, L"%ls %ls \r\n %ls", Text(kTitleText).c_str(),
                GetAppSettings()->GetVersionString().c_str(), kBuildLabel);
  logo->tooltipText = tooltip;
  const std::wstring banner = std::wstring(60, L'=') + L"\r\n";
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s%s%s", banner.c_str(), tooltip, banner.c_str());

  int left = 70;
  for (const SCommandButton& command : kCommandButtons) {
    if (command.module != nullptr && !GetAppSettings()->IsModuleVisible(command.module)) continue;
    CDUIButton* button =
        AddNamedButton(3, command.id, RECT{left, 0, left + command.width, 50}, L"button", Text(command.text), false, true);
    button->nineGrid = true;
    button->fixedWidth = true;
    if (command.id == 14) m_pBtnInsert = button;
    left += command.width;
  }
}
