/*
 * Fills a tile list with colour options and starts the pen with the one chosen. Each option
 * carries its colour in its tag, which a click reads back before picking the blackboard or the
 * external panel by what the bar reports on top. Selecting the pen item and a finished page scan
 * both end in SelectColor, which sends a click of its own, so all choices run through Notify and
 * OnColorClicked. The manager's option group "colors" is where the current choice is kept; the
 * view stores no copy.
 */
#include "classroom/toolbar/pencel_view_ui.h"

#include <string>

#include "app/services/blackboard_tool.h"
#include "app/services/extern_panels.h"
#include "app/services/kyr_player.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "cloud/statistics/statistics.h"
#include "platform/dui/paint_manager_ui.h"

namespace {

constexpr int kDefaultColorIndex = 4;
// The default is taken only when the group holds at least this many options, which also keeps
// index 4 inside it.
constexpr int kCellsForDefault = 6;

std::wstring Image(const std::wstring& file) { return L"file='" + file + L"' corner='10,10,10,10'"; }

}  // namespace

CPencelViewUI::~CPencelViewUI() {
  if (m_pManager) m_pManager->RemoveNotifier(this);
  // The external panel is closed together with the view, so no drawing surface opened from here
  // outlives it.
  ExternPanelsSlot::Get().ClosePanel();
}

void CPencelViewUI::Init() {
  CInstrumentView::Init();
  m_pColors = dynamic_cast<DuiLib::CTileLayoutUI*>(FindSubControl(L"colors"));
  // The cells are made before the view starts listening, and only once m_pColors is known, since
  // the build returns at once without it.
  BuildColorList();
  if (m_pManager) m_pManager->AddNotifier(this);
}

int CPencelViewUI::GetViewWidth() { return m_pColors ? m_pColors->GetFixedWidth() : 157; }

int CPencelViewUI::GetViewHeight() { return m_pColors ? m_pColors->GetFixedHeight() + 30 : 178; }

void CPencelViewUI::BuildColorList() {
  if (!m_pColors || m_pColors->GetColumns() <= 0) return;
  const int columns = m_pColors->GetColumns();
  const int count = static_cast<int>(kColors.size());
  // Rounded up, so a last row that is only partly filled still counts: 9 colours in 4 columns take
  // (9 + 3) / 4 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  // Counting starts at 1 because the image files are numbered from 1; the colour table starts at
  // 0, hence i - 1 below.
  for (int i = 1; i <= count; ++i) {
    // The style file is parsed for the first cell only; later cells are created from the markup
    // the builder already holds.
    DuiLib::CControlUI* cell = m_colorStyle.IsLoaded() ? m_colorStyle.Create(nullptr, m_pManager)
                                                       : m_colorStyle.Create(L"ScreenTool\\ColorStyle.xml", nullptr,
                                                                             nullptr, m_pManager);
    if (!cell) return;
    auto* container = dynamic_cast<DuiLib::CContainerUI*>(cell);
    // The style's root may be a container with the option inside or the option itself, and both
    // are accepted.
    auto* option = container ? dynamic_cast<DuiLib::COptionUI*>(container->FindSubControl(L"color_item"))
                             : dynamic_cast<DuiLib::COptionUI*>(cell);
    if (option) {
      option->SetAttribute(L"bkimage", Image(L"ScreenTool\\colors\\normal (" + std::to_wstring(i) + L").png").c_str());
      option->SetAttribute(L"hotimage", Image(L"ScreenTool\\colors\\color_hot.png").c_str());
      option->SetAttribute(L"selectedimage", Image(L"ScreenTool\\colors\\color_selected.png").c_str());
      option->SetTag(kColors[static_cast<size_t>(i - 1)]);
    }
    cell->SetFixedHeight(m_nItemHeight);
    cell->SetFixedWidth(m_nItemWidth);
    m_pColors->Add(cell);
  }
  const int padding = m_pColors->GetChildPadding();
  const RECT inset = m_pColors->GetInset();
  // Padding lies only between rows, so there is one less of it than rows: 3 rows of 80 with a
  // padding of 5 and no inset make 3 * 80 + 2 * 5 = 250. The width follows the same sum.
  m_pColors->SetFixedHeight(rows * m_nItemHeight + (rows - 1) * padding + inset.top + inset.bottom);
  m_pColors->SetFixedWidth(columns * m_nItemWidth + (columns - 1) * padding + inset.left + inset.right);
}

void CPencelViewUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender) return;
  if (msg.pSender->GetName() == L"color_item") {
    OnColorClicked(dynamic_cast<DuiLib::COptionUI*>(msg.pSender));
  } else if (msg.pSender->GetName() == L"btn_color_close") {
    HideView();
  }
}

void CPencelViewUI::OnColorClicked(DuiLib::COptionUI* option) {
  if (!option) return;
  CStatistics::GetInstance()->ReportEvent(1207);
  const auto color = static_cast<uint32_t>(option->GetTag());
  IBlackBoardTool& board = BlackBoardToolSlot::Get();
  IExternPanels& panels = ExternPanelsSlot::Get();
  CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
  auto onBoard = [&] {
    board.OpenBlackBoard();
    board.SetPenColor(color);
  };
  auto onPanel = [&](bool showStrip) { panels.ShowPanel(color, showStrip, true); };
  // The order of the tests decides the surface. A browser on top takes the panel without its
  // strip, and a blackboard on top is drawn on directly.
  if (bar && bar->IsBrowserOnTop()) {
    onPanel(false);
  } else if (bar && bar->IsBlackboardOnTop()) {
    onBoard();
  } else if (bar && bar->IsPanelOnTop()) {
    // With the panel already on top, the choice depends on what else is open: a shown browser
    // window keeps the strip away, an opened blackboard gets the pen back, and otherwise the
    // player's wish decides.
    if (bar->IsBrowserWindowShown()) {
      onPanel(false);
    } else if (board.IsOpened()) {
      onBoard();
    } else {
      onPanel(!KyrPlayerSlot::Get().IsNeedTopmostPen());
    }
  } else {
    // A slide with a browser or Flash control goes on the panel without its strip (the pager's scanner tells).
    onPanel(!KyrPlayerSlot::Get().IsNeedTopmostPen());
  }
  // The bar enters pen mode after the surface has been opened; without a bar the pen still starts,
  // but no mode changes.
  if (bar) bar->Modes().Enter(EToolMode::kPen);
}

int CPencelViewUI::GetSelectedColorIndex() const {
  const std::vector<DuiLib::CControlUI*>* group = m_pManager ? m_pManager->GetOptionGroup(L"colors") : nullptr;
  if (!group) return -1;
  // The result is a position in the option group, the same numbering SelectColor takes, and -1
  // when nothing is selected or there is no group.
  for (size_t i = 0; i < group->size(); ++i) {
    auto* option = dynamic_cast<DuiLib::COptionUI*>((*group)[i]);
    if (option && option->IsSelected()) return static_cast<int>(i);
  }
  return -1;
}

void CPencelViewUI::SelectColor(int index) {
  const std::vector<DuiLib::CControlUI*>* group = m_pManager ? m_pManager->GetOptionGroup(L"colors") : nullptr;
  if (!group || index < 0 || index >= static_cast<int>(group->size())) return;
  auto* option = dynamic_cast<DuiLib::COptionUI*>((*group)[static_cast<size_t>(index)]);
  if (!option) return;
  option->Selected(true, false);
  // Marking the option does not start the pen by itself; this click does, by way of Notify, so a
  // choice made in code opens the surface, enters the mode and is counted in the statistics like a
  // user's.
  m_pManager->SendNotify(option, L"click");
}

void CPencelViewUI::OnSelect() {
  int index = GetSelectedColorIndex();
  if (index < 0) {
    const std::vector<DuiLib::CControlUI*>* group = m_pManager ? m_pManager->GetOptionGroup(L"colors") : nullptr;
    if (!group || group->size() < kCellsForDefault) return;
    index = kDefaultColorIndex;
  }
  SelectColor(index);
}

void CPencelViewUI::OnPageScanned() {
  // A scan can change whether a top-most pen is needed, so the current colour is applied again to
  // choose the surface anew. A hidden view leaves everything as it is.
  if (IsVisible()) OnSelect();
}
