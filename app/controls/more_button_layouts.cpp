#include "app/controls/more_button_layouts.h"

#include <algorithm>
#include <cwchar>

#include "app/controls/gif_anim_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"

namespace {

constexpr int kMoreBoxHeight = 78;
constexpr int kMoreButtonHeight = 38;
constexpr int kShowMoreText = 111000;
constexpr int kShowMoreAgainText = 111001;
constexpr wchar_t kMoreButtonFont[] = L"120000";
constexpr wchar_t kMoreNormal[] = L"file='RightBar\\btnMore_normal.png' corner='20,0,20,0'";
constexpr wchar_t kMoreHover[] = L"file='RightBar\\btnMore_hover.png' corner='20,0,20,0'";
constexpr wchar_t kMorePush[] = L"file='RightBar\\btnMore_push.png' corner='20,0,20,0'";
constexpr RECT kLoadingInset{15, 10, 9, 30};

DuiLib::CControlUI* FindIn(DuiLib::CControlUI* root, const wchar_t* name) {
  auto* container = static_cast<DuiLib::CContainerUI*>(root->GetInterface(L"Container"));
  return container ? container->FindSubControl(name) : nullptr;
}

}  // namespace

struct CTileWithButtonLayoutUI::SMoreBoxShape {
  int width;
  int leftPadding;
  RECT buttonInset;
  int loadingLeft;
};

void CTileWithButtonLayoutUI::AddMoreButton() { BuildMoreBox({385, 0, {15, 10, 9, 30}, 174}); }
void CTileWithButtonLayoutUI::AddMoreButtonEx() { BuildMoreBox({300, 0, {50, 10, 9, 30}, 174}); }
void CTileWithButtonLayoutUI::AddMoreButtonEx2() { BuildMoreBox({180, 0, {15, 10, 9, 30}, 68}); }
void CTileWithButtonLayoutUI::AddMoreButtonEx3() { BuildMoreBox({140, 46, {15, 10, 9, 30}, 51}); }

void CTileWithButtonLayoutUI::BuildMoreBox(const SMoreBoxShape& shape) {
  m_moreContainer = new DuiLib::CContainerUI;
  m_moreContainer->SetName(L"DynamicMoreContainer");
  m_moreContainer->SetFixedHeight(kMoreBoxHeight);
  m_moreContainer->SetFixedWidth(shape.width);
  if (shape.leftPadding) m_moreContainer->SetPadding(RECT{shape.leftPadding, 0, 0, 0});

  m_moreButtonPanel = new DuiLib::CVerticalLayoutUI;
  m_moreButtonPanel->SetInset(shape.buttonInset);
  m_moreButton = new DuiLib::CButtonUI;
  m_moreButton->SetName(L"btnMore");
  m_moreButton->SetAttribute(L"textcolor", L"#FF00A21B");
  m_moreButton->SetAttribute(L"hottextcolor", L"#FFFFFFFF");
  m_moreButton->SetAttribute(L"font", kMoreButtonFont);
  m_moreButton->SetFixedHeight(kMoreButtonHeight);
  m_moreButton->SetText(DuiLib::CLanguage::GetText(kShowMoreText));
  m_moreButton->SetAttribute(L"normalimage", kMoreNormal);
  m_moreButton->SetAttribute(L"hotimage", kMoreHover);
  m_moreButton->SetAttribute(L"pushedimage", kMorePush);
  m_moreButton->OnNotify += DuiLib::MakeDelegate(this, &CTileWithButtonLayoutUI::OnMoreButtonNotify);
  m_moreButtonPanel->Add(m_moreButton);

  m_loadingPanel = new DuiLib::CVerticalLayoutUI;
  m_loadingPanel->SetInset(kLoadingInset);
  m_loadingPanel->SetVisible(false);
  auto* loadingBack = new DuiLib::CVerticalLayoutUI;
  loadingBack->SetBkColor(0xFFD7E0D4);
  loadingBack->SetBkImage(kMoreNormal);
  m_loadingGif = new CGifAnimUI;
  m_loadingGif->SetBkImage(L"Guide\\loading.gif");
  m_loadingGif->SetFixedWidth(24);
  m_loadingGif->SetFixedHeight(24);
  m_loadingGif->SetPadding(RECT{shape.loadingLeft, 6, 0, 0});
  loadingBack->Add(m_loadingGif);
  m_loadingPanel->Add(loadingBack);

  m_moreContainer->Add(m_moreButtonPanel);
  m_moreContainer->Add(m_loadingPanel);
  Add(m_moreContainer);
}

bool CTileWithButtonLayoutUI::OnMoreButtonNotify(void* param) {
  auto* notice = static_cast<DuiLib::TNotifyUI*>(param);
  if (notice->sType == L"click" && !OnMoreClick.IsEmpty()) OnMoreClick(nullptr);
  return true;
}

bool CTileWithButtonLayoutUI::RemoveAt(int index) {
  if (m_moreContainer && GetItemAt(index) == m_moreContainer) ForgetMoreBox();
  return CTileLayoutUI::RemoveAt(index);
}

void CTileWithButtonLayoutUI::RemoveAll() {
  ForgetMoreBox();
  CTileLayoutUI::RemoveAll();
}

void CTileWithButtonLayoutUI::ForgetMoreBox() {
  m_moreContainer = nullptr;
  m_moreButtonPanel = nullptr;
  m_moreButton = nullptr;
  m_loadingPanel = nullptr;
  m_loadingGif = nullptr;
}

void CTileWithButtonLayoutUI::StartLoading() {
  if (m_loadingPanel) m_loadingPanel->SetVisible(true);
  if (m_loadingGif) m_loadingGif->PlayGif();
}

void CTileWithButtonLayoutUI::StopLoading() {
  if (m_loadingGif) m_loadingGif->StopGif();
  if (m_loadingPanel) m_loadingPanel->SetVisible(false);
}

void CTileWithButtonLayoutUI::SetPos(RECT rc, bool needInvalidate) {
  CTileLayoutUI::SetPos(rc, needInvalidate);
  if (m_moreContainer && m_moreContainer->IsVisible()) {
    PlaceMoreBox(RECT{rc.left + m_rcInset.left, rc.top + m_rcInset.top, rc.right - m_rcInset.right,
                      rc.bottom - m_rcInset.bottom});
  }
}

// The more box keeps its own width; sharing a row with tiles, it goes below them.
void CTileWithButtonLayoutUI::PlaceMoreBox(const RECT& inner) {
  const int index = GetItemIndex(m_moreContainer);
  int columns = GetColumns();
  if (GetItemSize().cx > 0) {
    const LONG width = inner.right - inner.left;
    columns = static_cast<int>(std::max<LONG>(1, (width + m_iChildPadding) / (GetItemSize().cx + m_iChildPadding)));
  }
  const RECT base = m_moreContainer->GetPos();
  const RECT padding = m_moreContainer->GetPadding();
  RECT box{base.left, base.top, base.left + m_moreContainer->GetFixedWidth(), base.top + kMoreBoxHeight};
  if (columns > 0 && index % columns != 0 && index > 0) {
    DuiLib::CControlUI* before = GetItemAt(index - 1);
    const LONG top = before->GetPos().top + before->GetFixedHeight() + m_moreContainer->GetFixedHeight();
    box = RECT{inner.left + padding.left, top, inner.left + padding.left + m_moreContainer->GetFixedWidth(),
               top + m_moreContainer->GetFixedHeight()};
  }
  m_moreContainer->SetPos(box, false);
  PlacedApart(m_moreContainer);
}

int CGrowVerticalLayoutUI::GetItemCount() const {
  const int count = GetCount();
  return m_growRow && count > 0 ? count - 1 : count;
}

void CGrowVerticalLayoutUI::ForgetGrowRow() {
  m_growRow = m_growLay = m_btnLay = m_growButton = nullptr;
  m_growingGif = nullptr;
}

void CGrowVerticalLayoutUI::RemoveAll() {
  CVerticalLayoutUI::RemoveAll();
  ForgetGrowRow();
}

DuiLib::CControlUI* CGrowVerticalLayoutUI::CreateControl(const wchar_t* name) {
  return wcscasecmp(name, L"GifAnim") == 0 ? new CGifAnimUI : nullptr;
}

void CGrowVerticalLayoutUI::SortItems(const std::function<bool(DuiLib::CControlUI*, DuiLib::CControlUI*)>& before) {
  auto end = m_items.end();
  if (m_growRow && !m_items.empty() && m_items.back() == m_growRow) --end;
  std::stable_sort(m_items.begin(), end, before);
  NeedUpdate();
}

void CGrowVerticalLayoutUI::CreateGrowButton() {
  if (!m_pManager) return;
  RemoveGrowButton();
  static DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* row = builder.IsLoaded()
                                ? builder.Create(this, m_pManager)
                                : builder.Create(L"RightBar\\Explorer\\GrowListBtnStyle.xml", nullptr, this, m_pManager);
  if (!row) return;
  Add(row);
  m_growRow = row;
  m_growLay = FindIn(row, L"grow_lay");
  m_btnLay = FindIn(row, L"btn_lay");
  DuiLib::CControlUI* gif = FindIn(row, L"growing");
  m_growingGif = gif ? static_cast<CGifAnimUI*>(gif->GetInterface(L"GifAnim")) : nullptr;
  m_growButton = FindIn(row, L"btn_grow");
  if (m_growButton) m_growButton->OnNotify += DuiLib::MakeDelegate(this, &CGrowVerticalLayoutUI::OnGrowButtonNotify);
}

bool CGrowVerticalLayoutUI::OnGrowButtonNotify(void* param) {
  auto* notice = static_cast<DuiLib::TNotifyUI*>(param);
  if (notice->sType == L"click" && !OnGrow.IsEmpty()) OnGrow(this);
  return true;
}

void CGrowVerticalLayoutUI::RemoveGrowButton() {
  if (m_growRow) Remove(m_growRow);
  ForgetGrowRow();
}

void CGrowVerticalLayoutUI::SetGrowing() {
  if (!m_growingGif || !m_growLay || !m_btnLay) return;
  m_growLay->SetVisible(true);
  m_btnLay->SetVisible(false);
  m_growingGif->PlayGif();
}

void CGrowVerticalLayoutUI::ClearGrowing() {
  if (!m_growingGif || !m_growLay || !m_btnLay) return;
  m_growLay->SetVisible(false);
  m_btnLay->SetVisible(true);
  m_growingGif->StopGif();
}

void CGrowVerticalLayoutUI::UpdateGrowText() {
  if (m_growButton) m_growButton->SetText(DuiLib::CLanguage::GetText(kShowMoreAgainText));
}
