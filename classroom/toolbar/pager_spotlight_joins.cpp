/*
 * Connects the tool bar with the pager and the spotlight by creating them into the bar's layouts
 * and later finding them again through their Current() pointers. Either may be absent, so
 * functions that use Current() test it first and then do nothing, return false or give an empty
 * text. Stepping to the previous or next slide and reading the VR text go through the pager's
 * service slot instead.
 */
#include "classroom/toolbar/pager_spotlight_joins.h"

#include "app/services/show_services.h"
#include "app/services/spotlight_tool.h"
#include "classroom/pager/screen_pagger_ui.h"
#include "classroom/spotlight/spot_light_window_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/event_forwarding.h"

namespace pager_spotlight_joins {

void AddPager(DuiLib::CContainerUI* layout, int slideCount, IPageListener* listener) {
  if (layout == nullptr) return;
  auto* pager = new CScreenPaggerUI;
  pager->AddPageListener(listener);
  layout->Add(pager);
  // The page count is set last, when the pager already has its listener and its place in the
  // layout.
  pager->SetPageCount(slideCount);
}

void RemovePageListener(IPageListener* listener) {
  if (CScreenPaggerUI* pager = CScreenPaggerUI::Current()) pager->RemovePageListener(listener);
}

void AddSpotlight(DuiLib::CContainerUI* layout, const RECT& client) {
  if (layout == nullptr || layout->GetManager() == nullptr) return;
  auto* spot = new CSpotLightWindowUI;
  spot->SetScreenRect(client);
  // The builder passes the window made above to the skin loader, so the loaded tree is built
  // around that object instead of a new one.
  CSpotLightBuilder builder(*spot);
  DuiLib::CDialogBuilder skin;
  DuiLib::CControlUI* root = skin.Create(CSpotLightBuilder::kSkin, nullptr, &builder, layout->GetManager());
  if (root == nullptr) {
    // With no root nothing has taken the window over, so it is deleted here; otherwise it goes
    // into the layout with the root.
    delete spot;
    return;
  }
  layout->Add(root);
}

void ForwardEventToSpotlight(const DuiLib::CControlUI& from, const DuiLib::TEventUI& event) {
  CSpotLightWindowUI* spot = CSpotLightWindowUI::Current();
  // A hidden spotlight gets no events, though it still exists in the layout.
  if (spot == nullptr || !spot->IsVisible()) return;
  DuiLib::ForwardEventToHandlers(from, *spot, event);
}

void PagerPreviousSlide() { ScreenPaggerUISlot::Get().PrevAction(); }

void PagerNextSlide() { ScreenPaggerUISlot::Get().NextAction(); }

namespace {

bool GoToAnEndOfTheShow(bool last) {
  const CScreenPaggerUI* pager = CScreenPaggerUI::Current();
  if (pager == nullptr || pager->PageCount() < 1) return false;
  // Slides are numbered from 1, so the last slide's number equals the page count: 30 in a show of
  // 30.
  CScreenPaggerUI::GoToSlide(last ? pager->PageCount() : 1);
  return true;
}

}  // namespace

bool PagerFirstSlide() { return GoToAnEndOfTheShow(false); }

bool PagerLastSlide() { return GoToAnEndOfTheShow(true); }

void GrowSpotlightCircle(int by) {
  CSpotLightWindowUI* spot = CSpotLightWindowUI::Current();
  // The radius changes only while the spotlight is visible and its shape is 0; a negative `by`
  // makes the circle smaller.
  if (spot != nullptr && spot->IsVisible() && spot->Shape() == 0) spot->SetCircleRadius(spot->Radius() + by);
}

std::wstring CurrentSlideVRText() {
  CScreenPaggerUI* pager = CScreenPaggerUI::Current();
  return pager != nullptr ? ScreenPaggerUISlot::Get().GetVRText(pager->CurrentPage()) : std::wstring();
}

}  // namespace pager_spotlight_joins
