// The guide's course page: the grade area with a block per school phase, the
// subject, edition and sub-edition lists below it, the four-step indicator,
// the scroll that brings a new list into view, and the timeline beside them.
#include <algorithm>

#include "app/controls/option_button_controls.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "cloud/tree/category_tree.h"
#include "core/files/profile_file.h"
#include "core/text/program_paths.h"
#include "misc/guide/guide_dialog_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/render_engine.h"

namespace {

// Grade nodes of this phase carry the phase's own code, so a code alone cannot tell one of its
// options from another.
constexpr const wchar_t* kGradelessPhase = L"$ON040000";
constexpr const wchar_t* kContentPhase = L"$ON060000";
// Enough for the 35 px phase label and one 41 px option row: 35 + 41 = 76. The grade area keeps
// this height while no block wraps.
constexpr int kGradeAreaStart = 76;
// Start value of a block's running height. Each wrapped row adds kRowStep, so two rows give 130
// and three give 174; the start value itself is not applied to the layout.
constexpr int kBlockStart = 86;
constexpr int kRowHeight = 41;
constexpr int kRowStep = 44;
constexpr int kListStart = 51;
constexpr int kMinOption = 80;
constexpr int kOptionGap = 8;
constexpr UINT kTextFlags = DuiLib::DT_EDITCONTROL | DuiLib::DT_NOPREFIX | DuiLib::DT_CALCRECT | DuiLib::DT_WORDBREAK;
constexpr const wchar_t* kListNames[] = {L"CourseGrade", L"CourseCourse", L"CourseEdition", L"CourseSubEdition"};
constexpr const wchar_t* kLabelNames[] = {L"CourseGradeLabel", L"CourseCourseLabel", L"CourseEditionLabel",
                                          L"CourseSubEditionLabel"};
constexpr DWORD kLineWhite = 0xffffffff;
constexpr DWORD kLineGreen = 0xff64b62d;
constexpr DWORD kLineGrey = 0xffe1e1e1;
constexpr int kLineLeft = 37;
constexpr int kLineWidth = 4;
constexpr int kLineLimit = 555;

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

struct SPhaseLook {
  const wchar_t* code;
  int text;
  double wideFactor;  // while the content source is off
};
// With the container at 890, a factor of 0.33 gives a block of 293 px and 0.22 one of 195 px,
// fractions cut off. A phase that is not in this table gets no block at all.
constexpr SPhaseLook kPhaseLooks[] = {{L"$ON020000", 116010, 0.33},
                                      {L"$ON030000", 116011, 0.33},
                                      {L"$ON040000", 116012, 0.22},
                                      {L"$ON060000", 116028, 0.22}};

const SPhaseLook* LookOf(const std::wstring& code) {
  for (const SPhaseLook& look : kPhaseLooks) {
    if (code == look.code) return &look;
  }
  return nullptr;
}

// A width or height of zero is left unset rather than fixed at zero, so one helper serves for gaps
// inside a row and gaps between rows.
DuiLib::CControlUI* Spacer(int width, int height) {
  auto* spacer = new DuiLib::CControlUI;
  if (width > 0) spacer->SetFixedWidth(width);
  if (height > 0) spacer->SetFixedHeight(height);
  return spacer;
}

DuiLib::CHorizontalLayoutUI* Row() {
  auto* row = new DuiLib::CHorizontalLayoutUI;
  row->SetFixedHeight(kRowHeight);
  return row;
}

// The grade names the Chinese interface shortens.
std::wstring ShownGradeTitle(const std::wstring& title) {
  if (GetAppSettings()->GetLanguageCode() == L"en_US") return title;
  for (const auto& [from, to] : {std::pair{116013, 116014}, std::pair{116015, 116016}, std::pair{116017, 116018}}) {
    if (title == Text(from)) return Text(to);
  }
  return title;
}

}  // namespace

void CGuideGradeUI::SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init) {
  DuiLib::CVerticalLayoutUI::SetManager(manager, parent, init);
  // A call without a manager does not use up the single load. The flag is set before the builder
  // runs, so a repeated call adds no second copy, and a failed load is not tried again.
  if (m_loaded || manager == nullptr) return;
  m_loaded = true;
  DuiLib::CDialogBuilder builder;
  // The skin may name the guide's own control classes, which the guide creates in CreateControl.
  // Existing() is used so that loading a grade control never brings a guide into being.
  DuiLib::IDialogBuilderCallback* callback = dynamic_cast<DuiLib::IDialogBuilderCallback*>(
      CGuideDialogUI::Existing());
  DuiLib::CControlUI* content = builder.Create(L"Guide\\GuideGrade.xml", nullptr, callback, manager, this);
  if (content == nullptr) {
    RemoveAll();
    return;
  }
  Add(content);
}

void* CMainCourseUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"MainCourseUI" ? this : DuiLib::CVerticalLayoutUI::GetInterface(name);
}

// Two consecutive levels share a list: 0 and 1 give the grade list, 2 and 3 the subject list, 4
// and 5 the edition list, 6 and 7 the sub-edition list. The level is not checked, so callers must
// stay within 0 to 7.
DuiLib::CContainerUI* CGuideDialogUI::List(int level) const { return Find<DuiLib::CContainerUI>(kListNames[level / 2]); }

DuiLib::CContainerUI* CGuideDialogUI::ListLayout(int level) const {
  return Find<DuiLib::CContainerUI>((std::wstring(kListNames[level / 2]) + L"Layout").c_str());
}

// The index here is the list number, 0 to 3, not the 0 to 7 level that List takes.
CAutoResizeOptionUI* CGuideDialogUI::SelectedOption(int level) const {
  return level >= 0 && level < 4 ? m_selected[level] : nullptr;
}

CAutoResizeOptionUI* CGuideDialogUI::MakeCourseOption(const CCategoryNode* node, const std::wstring& title, int width,
                                                      const wchar_t* group) {
  auto* option = new CAutoResizeOptionUI;
  option->SetFont(130000);
  option->SetName(L"GuideOption");
  option->SetText(title.c_str());
  option->SetFixedWidth(width);
  option->SetFixedHeight(kRowHeight);
  option->SetTextString(node->code);
  // The option keeps a bare pointer to the tree node, so the node must live as long as the option
  // can still be clicked.
  option->SetTag(reinterpret_cast<UINT_PTR>(node));
  // Options of one group exclude each other, even though they sit in different rows and phase
  // blocks.
  option->SetGroup(group);
  option->SetTextColor(0xff000001);
  option->SetTextPadding({-4, 10, 0, 0});
  option->SetBorderSize(0);
  // The option takes no skin attributes of its own; these are its base's.
  option->DuiLib::COptionUI::SetAttribute(L"selectedtextcolor", L"#FFFFFFFF");
  option->DuiLib::COptionUI::SetAttribute(L"selectedimage", L"file='Guide\\course_bk.png' corner='5,28,28,5'");
  option->DuiLib::COptionUI::SetAttribute(L"bordercolor", L"#FFD9D9D9");
  option->SetBkImage(L"file='Guide\\course_bkUS.png' corner='5,28,28,5'");
  return option;
}

namespace {

int MeasuredWidth(DuiLib::CPaintManagerUI& manager, const std::wstring& title) {
  HDC dc = manager.GetPaintDC();
  // Without a device context the width is estimated at 14 px a character: a title of five
  // characters counts as 70 px.
  if (dc == nullptr) return static_cast<int>(title.size()) * 14;
  return DuiLib::CRenderEngine::GetTextSize(dc, &manager, title.c_str(), 130000, kTextFlags).cx;
}

}  // namespace

// Blocks are appended and nothing old is removed, so the grade list has to be empty beforehand.
// The code passed in marks the grade to preselect; an empty one preselects none.
void CGuideDialogUI::BuildGradePage(const CCategoryNode* firstPhase, const std::wstring& grade) {
  DuiLib::CContainerUI* layout = ListLayout(1);
  DuiLib::CContainerUI* list = List(1);
  if (layout == nullptr || list == nullptr) return;
  layout->SetFixedHeight(kGradeAreaStart);
  auto* blocks = new DuiLib::CHorizontalLayoutUI;
  list->Add(blocks);
  const bool contentSource = GetAppSettings()->vexaEnabled != 0;
  // The saved grade text may use a third wording of the three shortened names. It is mapped to the
  // short form because it is compared below with titles that went through ShownGradeTitle.
  const std::wstring savedGradeText = [] {
    const std::wstring saved = CProfileFile(ProgramPath(L"Setting\\Config.ini")).GetString(setting::kGradeText.section, setting::kGradeText.key, L"").substr(0, 127);
    for (const auto& [from, to] : {std::pair{116025, 116014}, std::pair{116026, 116016}, std::pair{116027, 116018}}) {
      if (!saved.empty() && saved == Text(from)) return Text(to);
    }
    return saved;
  }();
  bool firstBlock = true;
  for (const CCategoryNode* phase = firstPhase; phase != nullptr; phase = phase->nextSibling) {
    const SPhaseLook* look = LookOf(phase->code);
    // Skipped phases leave firstBlock alone, so the gap goes only between blocks that are really
    // shown.
    if (look == nullptr || phase->firstChild == nullptr) continue;
    const double factor = contentSource ? 0.22 : look->wideFactor;
    const int blockWidth = static_cast<int>(kContainerWidth * factor);
    if (!firstBlock) blocks->Add(Spacer(kOptionGap, 0));
    firstBlock = false;
    auto* block = new DuiLib::CVerticalLayoutUI;
    block->SetName((L"GradeBlock" + phase->code).c_str());
    block->SetInset({12, 0, 12, 0});
    block->SetFixedWidth(blockWidth);
    block->SetBkImage(L"file='Guide\\icon_background_primaryschool.png'");
    auto* label = new DuiLib::CLabelUI;
    label->SetText(Text(look->text).c_str());
    label->SetTextColor(0xff334455);
    label->SetAttribute(L"align", L"center");
    label->SetFixedHeight(35);
    label->SetFont(140000);
    block->Add(label);
    DuiLib::CHorizontalLayoutUI* row = Row();
    block->Add(row);
    blocks->Add(block);
    int running = 0;
    int blockHeight = kBlockStart;
    for (const CCategoryNode* node = phase->firstChild; node != nullptr; node = node->nextSibling) {
      const std::wstring title = ShownGradeTitle(GetLocalizedTitle(node));
      const int width = std::max(kMinOption, MeasuredWidth(m_PaintManager, title) +
                                                 (node->code == kGradelessPhase ? 24 : 28));
      // In a 195 px block with 80 px options, the first leaves running at 92 and the second at
      // 184. The third would reach 264, so it opens a new row with running at 104, and that row
      // again holds two.
      if (running + width >= blockWidth) {
        block->Add(Spacer(0, 3));
        row = Row();
        block->Add(row);
        running = width + 24;
        blockHeight += kRowStep;
        // The blocks stand side by side, so the area takes the height of the tallest one and never
        // shrinks for a shorter block that follows.
        if (blockHeight > layout->GetFixedHeight()) layout->SetFixedHeight(blockHeight);
      } else {
        if (row->GetCount() > 0) row->Add(Spacer(kOptionGap, 0));
        running += width + 12;
      }
      CAutoResizeOptionUI* option = MakeCourseOption(node, title, width, L"CourseGrade");
      row->Add(option);
      if (grade.empty() || grade != node->code) continue;
      const bool gradeless = node->code == kGradelessPhase;
      if (!gradeless || (!savedGradeText.empty() && title == savedGradeText)) option->Selected(true, false);
      // Every option of the gradeless phase carries its code: the one the saved text names is the choice.
      if (!gradeless || option->IsSelected()) {
        m_selected[0] = option;
        m_schoolSource = phase->code == kContentPhase ? 0 : 1;
      }
      // This also runs for gradeless options that the saved text did not pick. They share one
      // code, so the same two values are simply set again, and the tree knows the grade even if no
      // option ends up selected.
      if (m_categories != nullptr) {
        m_categories->SetPhaseCode(phase->code);
        m_categories->SetGradeCode(node->code);
      }
    }
  }
  // The scroll sum and the painted timeline both read this height, so it is stored only after all
  // blocks have had their say.
  m_rowHeights[1] = layout->GetFixedHeight();
}

// The height is both input and output: an empty node list creates no row and records the caller's
// value unchanged. Otherwise it restarts at 51 and grows by 44 a wrapped row, so three rows give
// 139.
void CGuideDialogUI::BuildOptionList(const CCategoryNode* first, int& height, DuiLib::CContainerUI* layout,
                                     DuiLib::CContainerUI* list, const wchar_t* group, int level,
                                     const std::wstring& code, bool scroll) {
  if (layout == nullptr || list == nullptr) return;
  list->SetVisible(true);
  list->SetInset({12, 0, 12, 0});
  // A list without a fixed width counts as 890 - 120 = 770 px, which puts the wrap limit at 758.
  // Options of 80 px then fit eight to a row: the eighth ends at 7 * 92 + 80 = 724, and a ninth
  // would need 816.
  const int listWidth = list->GetFixedWidth() > 0 ? list->GetFixedWidth() : kContainerWidth - 120;
  DuiLib::CHorizontalLayoutUI* row = nullptr;
  int running = 0;
  for (const CCategoryNode* node = first; node != nullptr; node = node->nextSibling) {
    const std::wstring title = GetLocalizedTitle(node);
    const int width = std::max(kMinOption, MeasuredWidth(m_PaintManager, title) + 28);
    if (row == nullptr) {
      height = kListStart;
      layout->SetFixedHeight(kListStart);
      auto* holder = new DuiLib::CVerticalLayoutUI;
      holder->SetFixedHeight(kRowHeight);
      row = new DuiLib::CHorizontalLayoutUI;
      holder->Add(row);
      list->Add(holder);
    }
    // Even an empty row wraps for an option too wide for it.
    if (running + width < listWidth - 12) {
      if (row->GetCount() > 0) row->Add(Spacer(kOptionGap, 0));
      running += width + 12;
    } else {
      list->Add(Spacer(0, 5));
      row = Row();
      list->Add(row);
      height += kRowStep;
      running = width + 24;
      if (layout->GetFixedHeight() < height) layout->SetFixedHeight(height);
    }
    CAutoResizeOptionUI* option = MakeCourseOption(node, title, width, group);
    row->Add(option);
    if (!code.empty() && code == node->code) {
      option->Selected(true, false);
      // Level 3 lands in slot 1 and level 5 in slot 2. If several nodes carry the wanted code, the
      // last one is remembered.
      m_selected[level / 2] = option;
    }
  }
  m_rowHeights[level] = height;
  if (!scroll) return;
  int total = 0;
  for (int i = 0; i <= level; ++i) total += m_rowHeights[i];
  auto* course = Find(L"MainCourse");
  // Scrolling is needed only when everything down to this level is taller than the visible course
  // area. It is left to a timer because the new rows have not been laid out yet and the scroll
  // range is still the old one.
  if (course != nullptr && total > course->GetFixedHeight()) {
    m_scrollLevel = level;
    StartTimer(kScrollTimer, 50);
  }
}

void CGuideDialogUI::ScrollCoursePage() {
  auto* course = Find<DuiLib::CContainerUI>(L"MainCourse");
  if (course == nullptr) {
    StopTimer(kScrollTimer);
    return;
  }
  // The timer is deliberately left running here: as long as layout has produced no scroll range,
  // the next tick tries again.
  if (course->GetScrollRange().cy < 1) return;
  int total = 0;
  for (int i = 0; i <= m_scrollLevel; ++i) total += m_rowHeights[i];
  // Puts the bottom of the newest list at the lower edge of the view: a total of 600 in an area of
  // 507 scrolls to 93.
  course->SetScrollPos({0, total - course->GetFixedHeight()});
  StopTimer(kScrollTimer);
}

void CGuideDialogUI::SetStepIndicator(int step) {
  const auto number = [this](int n, bool selected) {
    auto* label = Find<DuiLib::CContainerUI>(kLabelNames[n - 1]);
    auto* image = label ? dynamic_cast<DuiLib::CLabelUI*>(label->FindSubControl(L"StatusImage")) : nullptr;
    if (image == nullptr) return;
    image->SetTextColor(selected ? 0xffffff : 0x929292);
    image->SetBkImage((L"file='Guide\\icon_num" + std::to_wstring(n) + (selected ? L"_selected" : L"") + L".png'").c_str());
  };
  const auto labelColor = [this](int n, DWORD color) {
    auto* label = Find<DuiLib::CContainerUI>(kLabelNames[n - 1]);
    if (auto* text = label ? dynamic_cast<DuiLib::CLabelUI*>(label->FindSubControl(L"StatusLabel")) : nullptr) {
      text->SetTextColor(color);
    }
  };
  // Only step 0 sets all four numbers. Later steps change just part of them and build on what went
  // before: step 2, for instance, relies on step 1 having lit number 2 and darkened the third
  // label.
  switch (step) {
    case 0:
      number(1, true);
      for (int n : {2, 3, 4}) number(n, false);
      labelColor(3, 0xffb4b4b4);
      labelColor(4, 0xffb4b4b4);
      break;
    case 1:
      number(2, true);
      number(3, false);
      number(4, false);
      labelColor(3, 0xff363636);
      labelColor(4, 0xffb4b4b4);
      break;
    case 2:
      number(3, true);
      number(4, true);
      labelColor(4, 0xff363636);
      break;
    case 3:
      number(4, true);
      break;
    default:
      return;
  }
  m_step = step;
  // The timeline is painted from m_step, so the course area has to be redrawn once the step has
  // changed.
  if (auto* course = Find(L"MainCourse")) course->Invalidate();
}

// Options sit inside rows and holders, hence the recursion into whatever is not an option. Being
// static, it cannot clear m_selected; a caller that drops the choice must do that as well.
void CGuideDialogUI::ResetOptionList(DuiLib::CControlUI* container, bool enabled) {
  auto* box = dynamic_cast<DuiLib::CContainerUI*>(container);
  if (box == nullptr) return;
  for (DuiLib::CControlUI* item : box->Items()) {
    if (auto* option = dynamic_cast<CAutoResizeOptionUI*>(item)) {
      if (option->IsSelected()) option->Selected(false, false);
      option->SetEnabled(enabled);
    } else {
      ResetOptionList(item, enabled);
    }
  }
}

// The timeline: white down to the first label, then green as far as the teacher got, then grey.
void CMainCourseUI::PaintBkImage(HDC hDC) {
  if (m_guide != nullptr) {
    int h[8];
    for (int i = 0; i < 8; ++i) h[i] = m_guide->RowHeight(i);
    const int step = m_guide->CurrentStep();
    // Each step adds two heights to the green part. From step 2 on it equals the whole length,
    // which leaves the grey band empty.
    const int reached = step == 0 ? h[1] + h[2] : step == 1 ? h[1] + h[2] + h[3] + h[4]
                                                            : h[1] + h[2] + h[3] + h[4] + h[5] + h[6];
    const int whole = h[1] + h[2] + h[3] + h[4] + h[5] + h[6];
    const RECT& pos = GetPos();
    const int scroll = GetScrollPos().cy;
    // Subtracting the scroll position makes the line move along with the lists.
    const int top = pos.top - 1 - scroll;
    const int white = std::max(0, h[0] - 16);
    // The scroll added to the limit cancels the one taken off in top, so the line ends at most 555
    // px below its unscrolled start, however far the page is scrolled.
    const int bottom = std::min<int>(pos.bottom, top + std::min(whole + white, kLineLimit + scroll));
    const auto band = [&](int from, int to, DWORD color) {
      const RECT rc{pos.left + kLineLeft, std::max<int>(from, pos.top), pos.left + kLineLeft + kLineWidth,
                    std::min(to, bottom)};
      if (rc.bottom > rc.top) DuiLib::CRenderEngine::DrawColor(hDC, rc, color);
    };
    // With heights 40, 130, 40, 95, 40, 51, 40 at step 1, white runs for 24 px, green for the next
    // 305 down to 329, and grey to 24 + 396 = 420.
    band(top, top + white, kLineWhite);
    band(top + white, top + white + reached, kLineGreen);
    band(top + white + reached, top + white + whole, kLineGrey);
  }
  // The base paints after the line, so a background image of the area would lie over it where they
  // overlap.
  DuiLib::CVerticalLayoutUI::PaintBkImage(hDC);
}
