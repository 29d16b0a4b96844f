// The search panel's check boxes: the rows they wrap into, the bits they set
// and the all box of each group.
#include <algorithm>
#include <iterator>

#include "app/settings/app_settings.h"
#include "account/client/zv_cloud_user.h"
#include "cloud/current/current_chapter.h"
#include "platform/dui/check_box_ui.h"
#include "platform/dui/control_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/win/debug_output.h"
#include "resource/search/search_options.h"
#include "resource/search/search_window_ui.h"

namespace {

constexpr int kRowHeight = 26;
constexpr int kBoxFont = 150000;
// A box's text stands right of its tick; a box is never narrower than its text there, or the text is shortened.
constexpr int kBoxTextIndent = 14;
constexpr UINT kMeasureStyle = 0x2C10;
constexpr uint32_t kVRKind = 0x2000;
// The sum of the seven bits in kKindBits. A bit added to that table must be added here too, or the
// comparison in OnKindBoxNotify no longer means the full set.
constexpr uint32_t kAllKinds = 10721;
// The sum of the three bits in kSourceBits: 8192 + 32768 + 65536.
constexpr uint32_t kAllSources = 106496;
constexpr uint32_t kInteriorSource = 0x10000;
constexpr uint32_t kDriveSource = 0x8000;

struct SBoxBit {
  const wchar_t* name;
  uint32_t bit;
};
const SBoxBit kKindBits[] = {{L"boxcourse", 0x1},     {L"boxquestion", 0x20},     {L"boxcoursewareobjests", 0x40},
                             {L"boxppttemplate", 0x80}, {L"box3dresource", 0x100}, {L"boxmultimedia", 0x800},
                             {L"boxVRresource", kVRKind}};
const SBoxBit kSourceBits[] = {
    {L"boxEducationResource", 0x2000}, {L"boxKobbinResource", kDriveSource}, {L"boxInteriorDesign", kInteriorSource}};
const SBoxBit kWebBits[] = {{L"boxcourseBaidu", 0x1}, {L"boximageBaidu", 0x2}};
const SBoxBit kVRBits[] = {{L"boxVRresourceHouseType", 0x20000}, {L"boxVRresourceHouseBM", 0x40000}};

// Gives 0 for a name outside the table, which ApplyBit takes as nothing to change.
template <size_t N>
uint32_t BitOf(const SBoxBit (&bits)[N], const std::wstring& name) {
  const auto* found = std::find_if(std::begin(bits), std::end(bits), [&](const SBoxBit& b) { return name == b.name; });
  return found == std::end(bits) ? 0 : found->bit;
}

// One measurer shared by the whole program, made at its first use. It is empty until
// SetTextMeasurer fills it.
CSearchWindowUI::TextMeasurer& Measurer() {
  static CSearchWindowUI::TextMeasurer measurer;
  return measurer;
}

bool IsChinese() { return DuiLib::CLanguage::GetLanguage().Str() == L"zh_CN"; }
bool IsEnglish() { return DuiLib::CLanguage::GetLanguage().Str() == L"en_US"; }
bool IsTibetan() { return DuiLib::CLanguage::GetLanguage().Str() == L"bo_CN"; }

}  // namespace

// Each governed key that reads "false", also a missing one, is written back so the file lists all three.
bool IsSearchOptionEnabled(const std::wstring& boxName) {
  static const wchar_t* const kGoverned[] = {L"boxelectbook", L"boxSubjectTool", L"boxSchoolBasedResource"};
  // Names other than these three are enabled without a look at the settings.
  if (std::none_of(std::begin(kGoverned), std::end(kGoverned), [&](const wchar_t* n) { return boxName == n; })) return true;
  CAppSettings settings;
  std::wstring value = settings.ReadString(L"SearchOptions", boxName, L"false");
  std::transform(value.begin(), value.end(), value.begin(), ::towlower);
  // Only the word itself, in either case of letters, switches a box off: "FALSE" does, while "0"
  // leaves it on.
  if (value != L"false") return true;
  settings.WriteString(L"SearchOptions", boxName, L"false");
  return false;
}

// One option group as its rows lay it out.
struct CSearchWindowUI::SBoxRow {
  // Name of the container the rows go into; if the page has none, the group gets no boxes.
  const wchar_t* area;
  int captionText;  // 0: the literal caption
  const wchar_t* literalCaption;
  int captionWidthEnglish;
  int captionWidth;
  // The position counts twice: box i shows the language text firstText + i, and box 0 gets
  // allHandler. Reordering the names therefore means reordering the texts.
  std::vector<const wchar_t*> names;
  int firstText;
  DWORD textColour;
  int firstPadding;
  int otherPadding;
  // A box that would bring the row's running width to this value or beyond starts a new row.
  int wrapLimit;
  int furtherRowIndent;
  bool typeRow;  // the result types follow their own rule
  bool (CSearchWindowUI::*handler)(void*);
  bool (CSearchWindowUI::*allHandler)(void*);
};

// Applies to later measurements of all windows; an empty measurer brings back the render engine.
void CSearchWindowUI::SetTextMeasurer(TextMeasurer measurer) { Measurer() = std::move(measurer); }

// Builds the type and source rows, binds the web boxes and then calls ApplyContentSource, which
// looks for its boxes in the lists filled here. Each call adds rows and boxes again, so it has to
// run once per page.
void CSearchWindowUI::BuildOptionRows() {
  static const SBoxRow kTypes{L"searchLCSelectOptions", 9667, nullptr, 40, 40,
                              {L"boxall", L"boxcourse", L"boxmultimedia", L"boxquestion", L"boxcoursewareobjests",
                               L"box3dresource", L"boxppttemplate", L"boxVRresource"},
                              9650, 0xFF575757, 8, 8, 367, 47, true,
                              &CSearchWindowUI::OnKindBoxNotify, &CSearchWindowUI::OnKindsAllNotify};
  static const SBoxRow kSources{L"searchFromWhichSource", 9666, nullptr, 45, 40,
                                {L"boxAllResource", L"boxEducationResource", L"boxKobbinResource", L"boxInteriorDesign"},
                                9659, 0xFF000000, 8, 13, 365, 42, false,
                                &CSearchWindowUI::OnSourceBoxNotify, &CSearchWindowUI::OnSourcesAllNotify};
  BuildBoxRows(kTypes, m_vecTypeBoxes);
  BuildBoxRows(kSources, m_vecSourceBoxes);
  if (auto* types = FindSubControl(L"searchLCSelectOptions")) {
    // Taken from the container's own count, so that rows it held before are included in the
    // height.
    if (auto* area = dynamic_cast<DuiLib::CContainerUI*>(types)) types->SetFixedHeight(kRowHeight * area->GetCount());
  }
  // Without a user id the drive is left out of the search. The boxes are cleared without a
  // notification, so no handler runs and the mask bit has to be cleared by hand.
  if (GetCloudUserService()->UserId() == 0) {
    for (DuiLib::CCheckBoxUI* box : m_vecSourceBoxes) {
      if (box->GetName() == L"boxKobbinResource" || box->GetName() == L"boxAllResource") box->Selected(false, false);
    }
    m_dwSourceMask &= ~kDriveSource;
  }
  BindWebBoxes();
  ApplyContentSource();
}

// Brings the VR type box, the interior design box, their mask bits and the option height into line
// with m_bVexaMode. Both boxes are selected anew when the mode is on, even if the teacher had
// cleared them. A filled m_vecVRBoxes keeps the VR rows from being built twice.
void CSearchWindowUI::ApplyContentSource() {
  // The VR sub-kinds have no all box: its handler is the boxes' own.
  static const SBoxRow kVRKinds{L"VRresourceSelectOptions", 0, L"VR\u8D44\u6E90\uFF1A", 45, 40,
                                {L"boxVRresourceHouseType", L"boxVRresourceHouseBM"},
                                9676, 0xFF000000, 8, 10, 410, 45, false,
                                &CSearchWindowUI::OnVRKindBoxNotify, &CSearchWindowUI::OnVRKindBoxNotify};
  // The rows are built the first time the content source is in use, also when it comes after the panel.
  if (m_bVexaMode && m_vecVRBoxes.empty()) BuildBoxRows(kVRKinds, m_vecVRBoxes);
  for (DuiLib::CCheckBoxUI* box : m_vecTypeBoxes) {
    if (box->GetName() == L"boxVRresource") {
      box->SetVisible(m_bVexaMode);
      box->Selected(m_bVexaMode, false);
    }
  }
  for (DuiLib::CCheckBoxUI* box : m_vecSourceBoxes) {
    if (box->GetName() == L"boxInteriorDesign") {
      box->SetVisible(m_bVexaMode);
      box->Selected(m_bVexaMode, false);
    }
  }
  // The boxes above changed without a notification, so the masks must follow here. This has to
  // come before the height is set, to leave boxes and masks agreeing.
  if (m_bVexaMode) {
    m_dwTypeMask |= kVRKind;
    m_dwSourceMask |= kInteriorSource;
  } else {
    m_dwTypeMask &= ~kVRKind;
    m_dwSourceMask &= ~kInteriorSource;
  }
  UpdateOptionsHeight(m_bVexaMode);
}

bool CSearchWindowUI::OnContentSourceChanged(SEventRecord*) {
  // An event that brings no change stops here; otherwise it would select again the boxes the
  // teacher had cleared.
  if (IsVexaSource() == m_bVexaMode) return true;
  m_bVexaMode = IsVexaSource();
  ApplyContentSource();
  return true;
}

// The sub-kinds matter only while both the VR type and the interior source are chosen, so clearing
// either box hides their row.
bool CSearchWindowUI::VRRowWanted() const {
  return m_bVexaMode && (m_dwTypeMask & kVRKind) && (m_dwSourceMask & kInteriorSource);
}

// Width of a text in the box font. A measurer that was set comes first; without one and without a
// manager to draw with, 12 per character is assumed, so four characters give 48.
int MeasureBoxText(DuiLib::CPaintManagerUI* manager, const std::wstring& text) {
  if (Measurer()) return Measurer()(text, kBoxFont);
  if (!manager) return static_cast<int>(text.size()) * 12;
  return DuiLib::CRenderEngine::GetTextSize(manager->GetPaintDC(), manager, text.c_str(), kBoxFont, kMeasureStyle).cx;
}

// Adds the caption and one box per name to the group's area and appends the boxes in name order,
// so that the front one is the all box where the group has one. A box hidden by the settings still
// takes its place in the list and in the width count.
void CSearchWindowUI::BuildBoxRows(const SBoxRow& group, std::vector<DuiLib::CCheckBoxUI*>& boxes) {
  auto* area = dynamic_cast<DuiLib::CContainerUI*>(FindSubControl(group.area));
  if (!area) return;
  auto* row = new DuiLib::CHorizontalLayoutUI;
  row->SetFixedHeight(kRowHeight);
  area->Add(row);
  auto* caption = new DuiLib::CLabelUI;
  caption->SetText(group.captionText ? DuiLib::CLanguage::GetText(group.captionText) : DuiLib::CDuiString(group.literalCaption));
  caption->SetAttribute(L"textcolor", L"#FF7A7A7A");
  caption->SetFont(120000);
  caption->SetPadding(RECT{7, 7, 0, 0});
  caption->SetFixedWidth(IsEnglish() ? group.captionWidthEnglish : group.captionWidth);
  row->Add(caption);
  // Sums the boxes of the current row only. The caption is not in it, so the wrap limit has to
  // leave room for the caption.
  int running = 0;
  int rows = 1;
  const bool chineseTypes = group.typeRow && IsChinese();
  const int step = group.typeRow && !chineseTypes ? 23 : 22;
  for (size_t i = 0; i < group.names.size(); ++i) {
    const std::wstring text = DuiLib::CLanguage::GetText(group.firstText + static_cast<int>(i)).Str();
    const int width = MeasureBoxText(GetManager(), text);
    // With Chinese type texts 48 wide each box counts 70: five make 350, the sixth would make 420,
    // past the limit of 367, and so opens a new row whose sum starts at 70.
    if (running + width + step >= group.wrapLimit) {
      row = new DuiLib::CHorizontalLayoutUI;
      row->SetFixedHeight(kRowHeight);
      row->SetPadding(RECT{group.furtherRowIndent, 0, 0, 0});
      area->Add(row);
      running = width + step;
      ++rows;
    } else {
      running += width + step;
    }
    // A text 48 wide asks for 70 in a type row that is not Chinese. Elsewhere it asks for 60,
    // which the indent of 14 raises to 62 so that the text fits.
    const int asked = group.typeRow && !chineseTypes ? width + 22 : width + 12;
    DuiLib::CCheckBoxUI* box = MakeBox(group, static_cast<int>(i), std::max(asked, width + kBoxTextIndent));
    box->SetText(text.c_str());
    if (chineseTypes) box->SetFixedHeight(kRowHeight);
    // Tibetan script stands taller: the source and VR boxes move their text down.
    if (!group.typeRow && IsTibetan()) box->SetTextPadding(RECT{14, 2, 0, 0});
    row->Add(box);
    if (chineseTypes) {
      auto* spacer = new DuiLib::CControlUI;
      spacer->SetFixedWidth(10);
      row->Add(spacer);
    }
    boxes.push_back(box);
  }
  area->SetFixedHeight(kRowHeight * rows);
}

DuiLib::CCheckBoxUI* CSearchWindowUI::MakeBox(const SBoxRow& group, int index, int width) {
  auto* box = new DuiLib::CCheckBoxUI;
  box->SetName(group.names[index]);
  box->SetAttribute(L"normalimage", L"file='RightBar\\icon_searchopt.png' dest='0,7,12,19'");
  box->SetAttribute(L"selectedimage", L"file='RightBar\\icon_searchopt_on.png' dest='0,7,12,19'");
  box->SetAttribute(L"selectedtextcolor", L"#FF336001");
  box->SetFont(kBoxFont);
  box->SetTextPadding(RECT{kBoxTextIndent, 0, 0, 0});
  wchar_t colour[16];
  // Eight hex digits with leading zeros: 0xFF575757 becomes "#FF575757".
  std::swprintf(colour, std::size(colour), L"#%08X", static_cast<unsigned>(group.textColour));
  box->SetAttribute(L"textcolor", colour);
  box->SetPadding(RECT{index == 0 ? group.firstPadding : group.otherPadding, 1, 0, 0});
  box->SetFixedWidth(width);
  // Selected before the handler is joined and without a notification, so this first state sets no
  // bit in a mask.
  box->Selected(true, false);
  box->OnNotify += DuiLib::MakeDelegate(this, index == 0 ? group.allHandler : group.handler);
  // Hidden but still created, since the group handlers go by the full list of boxes.
  if (!IsSearchOptionEnabled(group.names[index])) box->SetVisible(false);
  return box;
}

// The web boxes already stand in the page, so they are only bound and sized. The all box is named
// first to end up at the front of m_vecWebBoxes, where OnGroupAll and OnWebKindBoxNotify expect
// it. A box the page lacks is skipped.
void CSearchWindowUI::BindWebBoxes() {
  for (const wchar_t* name : {L"boxallBaidu", L"boxcourseBaidu", L"boximageBaidu"}) {
    auto* box = dynamic_cast<DuiLib::CCheckBoxUI*>(FindSubControl(name));
    if (!box) continue;
    const bool all = std::wstring_view(name) == L"boxallBaidu";
    box->OnNotify += DuiLib::MakeDelegate(this, all ? &CSearchWindowUI::OnWebKindsAllNotify : &CSearchWindowUI::OnWebKindBoxNotify);
    box->Selected(true, false);
    box->SetFixedWidth(MeasureBoxText(GetManager(), box->GetText().Str()) + kBoxTextIndent);
    m_vecWebBoxes.push_back(box);
  }
}

// Adds up the heights of the visible option areas. Two type rows and one source row give 3 * 26 =
// 78, and a VR row makes it 104. The VR area must stay last in the list, because the loop ends
// there when it is not wanted.
void CSearchWindowUI::UpdateOptionsHeight(bool withVRRow) {
  int height = 0;
  for (const wchar_t* name : {L"searchLCSelectOptions", L"searchFromWhichSource", L"VRresourceSelectOptions"}) {
    if (std::wstring_view(name) == L"VRresourceSelectOptions" && !withVRRow) break;
    if (DuiLib::CControlUI* area = FindSubControl(name)) height += area->GetFixedHeight();
  }
  Show(L"VRresourceSelectOptions", withVRRow);
  // The option area grows downwards with its rows: its height, never its width.
  if (DuiLib::CControlUI* local = FindSubControl(L"SearchLocal")) local->SetFixedHeight(height);
}

bool CSearchWindowUI::AllSourcesSelected() const {
  // Outside the content source ApplyContentSource has cleared the interior bit, so it is added
  // here to reach the full sum: 0x2000 + 0x8000 + 0x10000 = 106496. With the source in use the bit
  // has to be set by its box.
  return (m_dwSourceMask + (m_bVexaMode ? 0 : kInteriorSource)) == kAllSources;
}

// Gives the other boxes of a group the state of its all box. They are changed with notifications,
// so their own handlers bring the mask up to date one bit at a time.
bool CSearchWindowUI::OnGroupAll(void* param, std::vector<DuiLib::CCheckBoxUI*>& boxes, bool& allClicked) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  if (msg->sType != L"click" || boxes.empty()) return true;
  // Set before the boxes change: their notifications reach OnGroupBox, which must not turn the all
  // box while the group is only half changed.
  allClicked = true;
  // The click is seen before the box turns: the group takes the state the all box is about to have.
  const bool selected = !boxes.front()->IsSelected();
  for (size_t i = 1; i < boxes.size(); ++i) boxes[i]->Selected(selected);
  return true;
}

// Keeps the all box in step with single boxes. A click on a single box ends the all-click state,
// so the selectchanged that follows may set the all box. The caller must work out allSelected
// after ApplyBit has changed the mask.
bool CSearchWindowUI::OnGroupBox(void* param, bool& allClicked, DuiLib::CCheckBoxUI* allBox,
                                 bool allSelected) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  if (msg->sType == L"click") allClicked = false;
  if (msg->sType != L"selectchanged") return true;
  // Set without a notification, so that turning the all box does not reach the other boxes.
  if (!allClicked && allBox) allBox->Selected(allSelected, false);
  return true;
}

bool CSearchWindowUI::OnKindsAllNotify(void* param) { return OnGroupAll(param, m_vecTypeBoxes, m_bTypeAllClicked); }
bool CSearchWindowUI::OnSourcesAllNotify(void* param) { return OnGroupAll(param, m_vecSourceBoxes, m_bSourceAllClicked); }
bool CSearchWindowUI::OnWebKindsAllNotify(void* param) { return OnGroupAll(param, m_vecWebBoxes, m_bWebAllClicked); }

namespace {

// Sets or clears one box's bit on selectchanged and leaves the mask alone for other messages or a
// bit of 0. The box already has its new state by then, unlike at the click.
void ApplyBit(void* param, uint32_t bit, uint32_t& mask) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  if (msg->sType != L"selectchanged" || !bit) return;
  OutputDebugStringW((msg->pSender->GetName().Str() + L"\r\n").c_str());
  auto* box = static_cast<DuiLib::COptionUI*>(msg->pSender->GetInterface(L"Option"));
  if (box && box->IsSelected()) {
    mask |= bit;
  } else {
    mask &= ~bit;
  }
}

}  // namespace

// The order matters: the bit changes first, because VRRowWanted and the comparison for the all box
// both read the mask.
bool CSearchWindowUI::OnKindBoxNotify(void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  ApplyBit(param, BitOf(kKindBits, msg->pSender->GetName().Str()), m_dwTypeMask);
  if (msg->sType == L"selectchanged" && msg->pSender->GetName() == L"boxVRresource") UpdateOptionsHeight(VRRowWanted());
  return OnGroupBox(param, m_bTypeAllClicked, m_vecTypeBoxes.empty() ? nullptr : m_vecTypeBoxes.front(),
                    m_dwTypeMask == kAllKinds);
}

bool CSearchWindowUI::OnSourceBoxNotify(void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  // The interior bit must be up to date before VRRowWanted reads it for the height below.
  ApplyBit(param, BitOf(kSourceBits, msg->pSender->GetName().Str()), m_dwSourceMask);
  if (msg->sType == L"selectchanged" && msg->pSender->GetName() == L"boxInteriorDesign") {
    UpdateOptionsHeight(VRRowWanted());
  }
  return OnGroupBox(param, m_bSourceAllClicked,
                    m_vecSourceBoxes.empty() ? nullptr : m_vecSourceBoxes.front(), AllSourcesSelected());
}

// The full set here is 3, the two bits of kWebBits, 0x1 and 0x2, together.
bool CSearchWindowUI::OnWebKindBoxNotify(void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  ApplyBit(param, BitOf(kWebBits, msg->pSender->GetName().Str()), m_dwWebMask);
  return OnGroupBox(param, m_bWebAllClicked, m_vecWebBoxes.empty() ? nullptr : m_vecWebBoxes.front(),
                    m_dwWebMask == 3);
}

// With no all box to follow, only the mask changes. Its bits 0x20000 and 0x40000 are the same
// values the lesson rows of the search table carry as sub-kind bits.
bool CSearchWindowUI::OnVRKindBoxNotify(void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  ApplyBit(param, BitOf(kVRBits, msg->pSender->GetName().Str()), m_dwVRMask);
  return true;
}
