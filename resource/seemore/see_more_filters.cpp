/*
 * Drives a chain of five combos in which a choice at one level empties the levels below it and
 * then fills the next one. Attach has to run first, since it finds the controls and reads the
 * phase code that the later tree lookups start from; FillFiltersFromSelection then sets the
 * starting choices. After that OnLevelSelected stores the picked row and calls the matching Choose
 * method, which fills the next combo from the category tree or sends a request through m_cascade.
 * The On...Reply methods lift the mask and fill the combo from the answer, or show a toast. Rows
 * and stored items share one index, which is how a selection is turned back into a code.
 */
#include "resource/seemore/see_more_filters.h"

#include <json/json.h>

#include "app/controls/gif_anim_ui.h"
#include "app/controls/toast.h"
#include "cloud/cloud_request.h"
#include "cloud/current/current_chapter.h"
#include "cloud/tree/category_node.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_node.h"
#include "cloud/tree/chapter_tree.h"
#include "cloud/tree/tree_answers.h"
#include "cloud/url/resource_query_urls.h"
#include "core/text/string_convert.h"
#include "platform/dui/combo_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/list_label_element_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/window_placement.h"
#include "resource/seemore/see_more_requests.h"

namespace {

// DuiLib colours are ARGB with the alpha byte first, so both are opaque: white for a level that
// can be used, light grey for one that waits for a choice above it.
constexpr DWORD kEnabledLevelColor = 0xFFFFFFFF;
constexpr DWORD kDisabledLevelColor = 0xFFC5C3C8;
constexpr int kComboItemHeight = 24;
constexpr int kTeachingMaterialPage = 20;
constexpr DWORD kToastMs = 2000;
// The toasts of a level that can't be loaded.
constexpr int kNoSubjectsText = 128020;
constexpr int kNoEditionsText = 128021;
constexpr int kNoTeachingMaterialText = 128022;
constexpr int kNoChaptersText = 128023;

// The name of a combo in the skin and the name given to the rows that FillLevel creates in it.
struct SLevelControl {
  const wchar_t* combo;
  const wchar_t* itemName;
};

// The order must follow EFilterLevel, because Attach copies entry i into m_levels[i] and At()
// indexes that array with the enum value. Entry 2, for example, has to stay the edition.
const SLevelControl kLevelControls[] = {{L"grade", L"GradeComboNode"},
                                        {L"subject", L"CourseComboNode"},
                                        {L"edition", L"EditionComboNode"},
                                        {L"subEdition", L"SubEditionComboNode"},
                                        {L"chapter", L"ChapterComboNode"}};

// A missing node becomes an empty choice rather than an error; NodeOf later tests for that with
// Empty().
SCategoryChoice ChoiceOf(const CCategoryNode* node) {
  return node != nullptr ? SCategoryChoice{node->code, GetLocalizedTitle(node)} : SCategoryChoice{};
}

// Copies the direct children in sibling order, without going deeper. A null parent gives an empty
// list.
std::vector<SCategoryChoice> ChildrenOf(const CCategoryNode* parent) {
  std::vector<SCategoryChoice> children;
  for (const CCategoryNode* child = parent ? parent->firstChild : nullptr; child; child = child->nextSibling) {
    children.push_back(ChoiceOf(child));
  }
  return children;
}

// The volumes of one edition in a relations answer of its grade and subject,
// read from the answer alone: the tree already holds the subject's editions.
std::vector<SCategoryChoice> VolumesInAnswer(const std::string& answer, const std::wstring& edition) {
  // The answer is read as an array of records whose "items" are editions, each with its volumes in
  // "level_items". With edition "E1", an item whose target code is "E1" and whose level_items hold
  // the target {zv_code "V1", title "One"} yields the single choice {V1, One}; items with another
  // code are passed over. Volumes from several matching items are appended in order, and
  // duplicates are kept.
  std::vector<SCategoryChoice> volumes;
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  // Text that doesn't parse, or whose top value is not an array, returns the empty list, which
  // OnVolumesReply treats like an edition without volumes.
  if (!reader->parse(answer.data(), answer.data() + answer.size(), &root, nullptr) || !root.isArray()) return volumes;
  // The codes in the answer are UTF-8, so the edition is converted once here instead of converting
  // every item's code for the comparison.
  const std::string code = WideToUtf8(edition);
  for (const Json::Value& record : root) {
    if (!record.isObject() || !record["items"].isArray()) continue;
    for (const Json::Value& item : record["items"]) {
      if (!item.isObject() || item["target"]["zv_code"].asString() != code || !item["level_items"].isArray()) continue;
      for (const Json::Value& volume : item["level_items"]) {
        // A volume without a string code is dropped, since the code is what the teaching material
        // query is built from later.
        if (!volume.isObject() || !volume["target"]["zv_code"].isString()) continue;
        volumes.push_back({Utf8ToWide(volume["target"]["zv_code"].asString()),
                           Utf8ToWide(volume["target"]["title"].asString())});
      }
    }
  }
  return volumes;
}

}  // namespace

// The popup reports to its owner, so a section picked in it arrives at OnSectionChosen.
CSeeMoreFilters::CSeeMoreFilters() { m_sectionTree.SetOwner(this); }

CSeeMoreFilters::~CSeeMoreFilters() {
  // The reply handlers capture this, so a pending request has to be cancelled before the members
  // they use are destroyed.
  m_cascade.Cancel();
  // The popup is a window of its own and would otherwise outlast the m_sectionTree object behind
  // it, which is destroyed right after this body.
  if (m_sectionTree.IsOpen()) DestroyWindow(m_sectionTree.GetHWND());
}

void CSeeMoreFilters::Attach(DuiLib::CPaintManagerUI& manager, bool toasts) {
  m_manager = &manager;
  m_toasts = toasts;
  // A control the skin lacks, or one of another class, leaves a null pointer here. That is why the
  // methods below test the pointers before using them.
  for (int i = 0; i < 5; ++i) {
    m_levels[i].combo = dynamic_cast<DuiLib::CComboUI*>(manager.FindControl(kLevelControls[i].combo));
    m_levels[i].itemName = kLevelControls[i].itemName;
  }
  m_section = manager.FindControl(L"section");
  m_mask = manager.FindControl(L"combo_mask");
  m_maskGif = dynamic_cast<CGifAnimUI*>(manager.FindControl(L"comboLoading"));
  // The phase is read once and kept for all later lookups and queries. Without a category tree it
  // stays empty.
  if (CCategoryTree* tree = CCategoryTree::Existing()) m_phase = tree->GetPhaseCode();
}

// Gives the place where a level's choice is stored, so that ResetBelow and OnLevelSelected can
// treat the levels alike.
SCategoryChoice* CSeeMoreFilters::ChoiceAt(EFilterLevel level) {
  switch (level) {
    case EFilterLevel::kGrade: return &m_choice.grade;
    case EFilterLevel::kSubject: return &m_choice.subject;
    case EFilterLevel::kEdition: return &m_choice.edition;
    case EFilterLevel::kSubEdition: return &m_choice.subEdition;
    // The chapter is kept as a guid and title in another type, so it has no slot here. ResetBelow
    // relies on this null to leave the chapter alone.
    case EFilterLevel::kChapter: return nullptr;
  }
  return nullptr;
}

// The node of a chosen level, looked up again in the program's tree each time.
const CCategoryNode* CSeeMoreFilters::NodeOf(EFilterLevel level) const {
  const CCategoryTree* tree = CCategoryTree::Existing();
  if (tree == nullptr) return nullptr;
  const SSeeMoreFilterSnapshot& c = m_choice;
  const std::wstring none;
  // The enum order makes these tests cumulative. For kEdition, subject and edition are true and
  // subEdition is false, so the path is phase, grade, subject, edition and an empty last code,
  // which ends the search at the edition.
  const bool subject = level >= EFilterLevel::kSubject;
  const bool edition = level >= EFilterLevel::kEdition;
  const bool subEdition = level >= EFilterLevel::kSubEdition;
  // A gap in the path gives null. Without this check an empty code in the middle would look like
  // the end of a shorter path and could find a node of a higher level.
  if (c.grade.Empty() || (subject && c.subject.Empty()) || (edition && c.edition.Empty()) ||
      (subEdition && c.subEdition.Empty())) {
    return nullptr;
  }
  return tree->FindNodeByPath(m_phase, c.grade.code, subject ? c.subject.code : none, edition ? c.edition.code : none,
                              subEdition ? c.subEdition.code : none);
}

const CChapterTree* CSeeMoreFilters::Chapters() const {
  // The window's own tree exists once a teaching material's chapters have been loaded here; until
  // then the program's current tree is used.
  return m_ownChapters ? m_ownChapters.get() : GetChapterTree();
}

void CSeeMoreFilters::FillLevel(EFilterLevel level, const CCategoryNode* parent) { FillLevel(level, ChildrenOf(parent)); }

void CSeeMoreFilters::FillLevel(EFilterLevel level, const std::vector<SCategoryChoice>& items) {
  SLevel& slot = At(level);
  // The items are stored even if the skin has no such combo. They replace the old ones together
  // with the rows, so that the two stay in step.
  slot.items = items;
  if (slot.combo == nullptr) return;
  slot.combo->RemoveAll();
  for (size_t i = 0; i < items.size(); ++i) {
    auto* row = new DuiLib::CListLabelElementUI;
    row->SetFixedHeight(kComboItemHeight);
    row->SetText(items[i].title.c_str());
    row->SetName(slot.itemName);
    // The tag is the row's index in slot.items.
    row->SetTag(i);
    slot.combo->Add(row);
  }
}

void CSeeMoreFilters::FillChapterCombo() {
  m_chapterItems.clear();
  const CChapterTree* tree = Chapters();
  const CChapterNode* root = tree != nullptr ? tree->Root() : nullptr;
  std::vector<SCategoryChoice> rows;
  // Only the children just below the root are listed as chapters. Deeper nodes are reached through
  // the section popup.
  for (const CChapterNode* chapter = root ? root->firstChild : nullptr; chapter; chapter = chapter->nextSibling) {
    m_chapterItems.push_back({chapter->guid, chapter->title});
    // The rows use the common choice type, so a chapter's guid travels in the code field;
    // OnLevelSelected moves it back into a guid.
    rows.push_back({chapter->guid, chapter->title});
  }
  FillLevel(EFilterLevel::kChapter, rows);
}

// Sets the state and the background together, so that a level that can't be used also looks that
// way.
void CSeeMoreFilters::SetLevelEnabled(DuiLib::CControlUI* control, bool enabled) {
  if (control == nullptr) return;
  control->SetEnabled(enabled);
  control->SetBkColor(enabled ? kEnabledLevelColor : kDisabledLevelColor);
}

void CSeeMoreFilters::ResetSectionLabel(bool enabled) {
  if (m_section == nullptr) return;
  // Clears the shown text only. A caller that also wants the chosen section gone resets
  // m_choice.section itself, as ChooseChapter does.
  m_section->SetText(L"");
  SetLevelEnabled(m_section, enabled);
}

// The level after `level` is enabled and emptied, the ones below it disabled and emptied.
void CSeeMoreFilters::ResetBelow(EFilterLevel level) {
  // After a subject is chosen (level 1), the edition at 2 is enabled and empty, while the
  // sub-edition at 3 and the chapter at 4 are emptied and greyed.
  for (int i = static_cast<int>(level) + 1; i < 5; ++i) {
    SLevel& slot = m_levels[i];
    slot.items.clear();
    if (slot.combo != nullptr) {
      slot.combo->RemoveAll();
      slot.combo->SetText(L"");
      SetLevelEnabled(slot.combo, i == static_cast<int>(level) + 1);
    }
    // The chapter and section stay chosen until a new chapter or section replaces them.
    if (SCategoryChoice* choice = ChoiceAt(static_cast<EFilterLevel>(i))) *choice = {};
  }
  // Sections depend on a chapter, so the label stays disabled until ChooseChapter finds one that
  // has children.
  ResetSectionLabel(false);
}

void CSeeMoreFilters::FillFiltersFromSelection() {
  const CCategoryTree* tree = CCategoryTree::Existing();
  // Without a category tree the four choices stay as they are, and the combos below show whatever
  // titles they hold.
  if (tree != nullptr) {
    const std::wstring none;
    const std::wstring grade = tree->GetGradeCode(), subject = tree->GetSubjectCode();
    const std::wstring edition = tree->GetEditionCode(), subEdition = tree->GetSubEditionCode();
    // Each lookup goes one code deeper along the same path. A code that finds no node leaves that
    // level's choice empty.
    m_choice.grade = ChoiceOf(tree->FindNodeByPath(m_phase, grade, none, none, none));
    m_choice.subject = ChoiceOf(tree->FindNodeByPath(m_phase, grade, subject, none, none));
    m_choice.edition = ChoiceOf(tree->FindNodeByPath(m_phase, grade, subject, edition, none));
    m_choice.subEdition = ChoiceOf(tree->FindNodeByPath(m_phase, grade, subject, edition, subEdition));
  }
  const SCategoryChoice* chosen[] = {&m_choice.grade, &m_choice.subject, &m_choice.edition, &m_choice.subEdition};
  for (int i = 0; i < 4; ++i) {
    // Sets the text without selecting a row, so the starting titles show before the lists are
    // filled.
    if (m_levels[i].combo != nullptr) m_levels[i].combo->SetText(chosen[i]->title.c_str());
  }
  // The chapter is the ancestor just below the book; the nodes under it down to the current one name the section.
  std::wstring sectionText;
  const CChapterTree* chapters = Chapters();
  const CChapterNode* found = chapters != nullptr ? chapters->FindNodeByGuid(GetCurrentChapterGuid()) : nullptr;
  // The root stands for the book itself, so a selection on it names neither a chapter nor a
  // section.
  if (found != nullptr && found != chapters->Root()) {
    const CChapterNode* chapter = found;
    while (chapter->parent != nullptr && chapter->parent != chapters->Root()) chapter = chapter->parent;
    m_choice.chapter = {chapter->guid, chapter->title};
    // The section is the current node itself, however deep it lies. If the current node is the
    // chapter, the section stays empty.
    if (found != chapter) m_choice.section = {found->guid, found->title};
    // Walks upwards and puts each title in front of the text. For a chapter C with section S and
    // the current node P below it, the text is first "P" and then "S\P"; the chapter is left out
    // because it has its own combo.
    for (const CChapterNode* node = found; node != chapter; node = node->parent) {
      sectionText = sectionText.empty() ? node->title : node->title + L"\\" + sectionText;
    }
    if (DuiLib::CComboUI* combo = At(EFilterLevel::kChapter).combo) combo->SetText(chapter->title.c_str());
  }
  if (m_section != nullptr) {
    m_section->SetText(sectionText.c_str());
    SetLevelEnabled(m_section, !sectionText.empty());
  }
  // Each list is filled as far as the levels have children.
  const CCategoryNode* phase = tree != nullptr ? tree->FindNodeByPath(m_phase, L"", L"", L"", L"") : nullptr;
  // Entry i is the parent whose children fill level i: the phase fills the grades, the grade the
  // subjects, and so on.
  const CCategoryNode* parents[] = {phase, NodeOf(EFilterLevel::kGrade), NodeOf(EFilterLevel::kSubject),
                                    NodeOf(EFilterLevel::kEdition)};
  for (int i = 0; i < 4; ++i) {
    // Stops at the first gap, because the levels under a missing or childless node have nothing to
    // list.
    if (parents[i] == nullptr || parents[i]->firstChild == nullptr) break;
    FillLevel(static_cast<EFilterLevel>(i), parents[i]);
  }
  if (chapters != nullptr && !m_choice.chapter.Empty()) FillChapterCombo();
}

void CSeeMoreFilters::OnLevelSelected(EFilterLevel level) {
  SLevel& slot = At(level);
  const int index = slot.combo != nullptr ? slot.combo->GetCurSel() : -1;
  // Covers a missing combo, a combo with no selection (-1) and an index beyond the stored items,
  // so the accesses below stay in range.
  if (index < 0 || static_cast<size_t>(index) >= slot.items.size()) return;
  // Handled before the general path, because ChoiceAt returns null for the chapter and would be
  // dereferenced there.
  if (level == EFilterLevel::kChapter) {
    m_choice.chapter = {slot.items[index].code, slot.items[index].title};
    return ChooseChapter();
  }
  *ChoiceAt(level) = slot.items[index];
  switch (level) {
    case EFilterLevel::kGrade: return ChooseGrade();
    case EFilterLevel::kSubject: return ChooseSubject();
    case EFilterLevel::kEdition: return ChooseEdition();
    // The chapter has already returned above, so this case is the sub-edition.
    default: return ChooseSubEdition();
  }
}

void CSeeMoreFilters::RequestRelations(const std::wstring& grade, const std::wstring& subject,
                                       CTreeRequest::Handler handler) {
  ShowComboLoading();
  // If the request isn't sent, no reply will come to lift the mask, so it is lifted here.
  // Otherwise the reply handler does it.
  if (!m_cascade.Send(CloudDownload(BuildCategoryRelationsUrl(grade, subject)), std::move(handler))) HideComboLoading();
}

void CSeeMoreFilters::ChooseGrade() {
  // The lower levels are cleared before the tree is asked, so choices of the old grade can't
  // remain beside the new one if the request fails.
  ResetBelow(EFilterLevel::kGrade);
  const CCategoryNode* grade = NodeOf(EFilterLevel::kGrade);
  if (grade != nullptr && grade->firstChild != nullptr) return FillLevel(EFilterLevel::kSubject, grade);
  // An empty subject asks for the level directly below the grade.
  RequestRelations(m_choice.grade.code, L"", [this](const std::string* answer) { OnSubjectsReply(answer); });
}

void CSeeMoreFilters::OnSubjectsReply(const std::string* answer) {
  // The mask comes down first, so that the early return with a toast can't leave the combos
  // covered.
  HideComboLoading();
  const bool parsed = answer != nullptr && ParseCategoryRelationsLevelAnswer(answer->data(), static_cast<int>(answer->size()),
                                                                             m_phase, m_choice.grade.code, L"", L"") != 0;
  // The grade is looked up after the parse, not before, so that its children are those the tree
  // holds once the answer has been read.
  const CCategoryNode* grade = NodeOf(EFilterLevel::kGrade);
  // An answer that parses but leaves the grade without children counts as a failure too, since the
  // combo would stay empty.
  if (!parsed || grade == nullptr || grade->firstChild == nullptr) return Toast(kNoSubjectsText);
  FillLevel(EFilterLevel::kSubject, grade);
}

void CSeeMoreFilters::ChooseSubject() {
  ResetBelow(EFilterLevel::kSubject);
  const CCategoryNode* subject = NodeOf(EFilterLevel::kSubject);
  // Subjects whose editions are already in the tree are filled at once, with no request and no
  // mask.
  if (subject != nullptr && subject->firstChild != nullptr) return FillLevel(EFilterLevel::kEdition, subject);
  RequestRelations(m_choice.grade.code, m_choice.subject.code,
                   [this](const std::string* answer) { OnEditionsReply(answer); });
}

void CSeeMoreFilters::OnEditionsReply(const std::string* answer) {
  HideComboLoading();
  const bool parsed =
      answer != nullptr && ParseCategoryRelationsLevelAnswer(answer->data(), static_cast<int>(answer->size()), m_phase,
                                                             m_choice.grade.code, m_choice.subject.code, L"") != 0;
  const CCategoryNode* subject = NodeOf(EFilterLevel::kSubject);
  // Works like the subjects' reply, one level deeper: the subject must exist in the tree and have
  // children before its editions are listed.
  if (!parsed || subject == nullptr || subject->firstChild == nullptr) return Toast(kNoEditionsText);
  FillLevel(EFilterLevel::kEdition, subject);
}

void CSeeMoreFilters::ChooseEdition() {
  ResetBelow(EFilterLevel::kEdition);
  const CCategoryNode* edition = NodeOf(EFilterLevel::kEdition);
  if (edition != nullptr && edition->firstChild != nullptr) return FillLevel(EFilterLevel::kSubEdition, edition);
  // The volumes come with the editions of the subject's level; only this edition's are taken from it.
  RequestRelations(m_choice.grade.code, m_choice.subject.code,
                   [this](const std::string* answer) { OnVolumesReply(answer); });
}

void CSeeMoreFilters::OnVolumesReply(const std::string* answer) {
  HideComboLoading();
  // A null answer is turned into an empty list, so a failed request and an edition without volumes
  // end in the same toast.
  const std::vector<SCategoryChoice> volumes =
      answer != nullptr ? VolumesInAnswer(*answer, m_choice.edition.code) : std::vector<SCategoryChoice>{};
  if (volumes.empty()) return Toast(kNoEditionsText);
  // Filled from the copied list and not from a node, as these volumes are taken from the answer
  // alone.
  FillLevel(EFilterLevel::kSubEdition, volumes);
}

void CSeeMoreFilters::ChooseSubEdition() {
  ResetBelow(EFilterLevel::kSubEdition);
  const SSeeMoreFilterSnapshot& c = m_choice;
  ShowComboLoading();
  // The sub-edition is the last level of the course path. From here the chain goes on in two
  // requests: this one finds the book, and its reply asks for the book's chapters.
  const std::wstring url = BuildTeachingMaterialQueryUrl(m_phase, c.grade.code, c.subject.code, c.edition.code,
                                                         c.subEdition.code, 0, kTeachingMaterialPage);
  if (!m_cascade.Send(CloudDownload(url), [this](const std::string* answer) { OnTeachingMaterialReply(answer); })) {
    HideComboLoading();
  }
}

void CSeeMoreFilters::OnTeachingMaterialReply(const std::string* answer) {
  std::wstring book;
  // Each exit before the second request has to lift the mask itself, because OnChaptersReply,
  // which normally does so, won't run.
  if (answer == nullptr) {
    HideComboLoading();
    return Toast(kNoTeachingMaterialText);
  }
  if (!ParseTeachingMaterialAnswer(answer->data(), book, static_cast<int>(answer->size()))) return HideComboLoading();
  if (book.empty()) {
    HideComboLoading();
    return Toast(kNoTeachingMaterialText);
  }
  // The mask stays up for the chapters.
  const auto onChapters = [this](const std::string* a) { OnChaptersReply(a); };
  if (!m_cascade.Send(CloudDownload(BuildChapterSubitemsUrl(book)), onChapters)) {
    HideComboLoading();
  }
}

void CSeeMoreFilters::OnChaptersReply(const std::string* answer) {
  HideComboLoading();
  // Parsed into a fresh tree, so an answer that fails leaves the previous chapter tree in use.
  auto tree = std::make_unique<CChapterTree>();
  if (answer == nullptr ||
      ParseChapterTreeAnswer(answer->data(), static_cast<int>(answer->size()), tree.get()) == 0) {
    return Toast(kNoChaptersText);
  }
  // The new tree must be in place before the combo is filled, since FillChapterCombo reads it
  // through Chapters().
  m_ownChapters = std::move(tree);
  FillChapterCombo();
}

void CSeeMoreFilters::ChooseChapter() {
  // The old section belongs to another chapter. Left in place, it would still be part of the
  // choice after the label has been emptied.
  m_choice.section = {};
  const CChapterTree* tree = Chapters();
  const CChapterNode* chapter = tree != nullptr ? tree->FindNodeByGuid(m_choice.chapter.guid) : nullptr;
  ResetSectionLabel(chapter != nullptr && chapter->firstChild != nullptr);
}

// Looks the chapter up by guid on each call. An empty choice, or a guid the current tree doesn't
// hold, gives false.
bool CSeeMoreFilters::ChapterHasSections() const {
  const CChapterTree* tree = Chapters();
  const CChapterNode* chapter = tree != nullptr ? tree->FindNodeByGuid(m_choice.chapter.guid) : nullptr;
  return chapter != nullptr && chapter->firstChild != nullptr;
}

void CSeeMoreFilters::ShowSectionTree() {
  if (m_section == nullptr || m_manager == nullptr) return;
  // A popup that is already open is moved under the label and keeps its nodes; they are added when
  // it opens.
  if (!m_sectionTree.IsOpen()) {
    const CChapterTree* tree = Chapters();
    const CChapterNode* chapter = tree != nullptr ? tree->FindNodeByGuid(m_choice.chapter.guid) : nullptr;
    // Checked before opening, so that a chapter without sections doesn't bring up an empty popup.
    if (chapter == nullptr || chapter->firstChild == nullptr) return;
    if (!m_sectionTree.Open(m_manager->GetPaintWindow())) return;
    m_sectionTree.AddChapterNodes(chapter, nullptr);
  }
  const RECT label = m_section->GetPos();
  POINT corner{label.left, label.bottom};
  // The label's position is relative to the window, while the popup is placed in screen
  // coordinates. With the client area at (200, 100) and the label's lower left corner at (300,
  // 64), the popup goes to (500, 164).
  ClientToScreen(m_manager->GetPaintWindow(), &corner);
  SetWindowPos(m_sectionTree.GetHWND(), nullptr, corner.x, corner.y, CTreeDlg::kWidth, CTreeDlg::kHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Replaces the path text set at the start with the title of the picked section alone.
void CSeeMoreFilters::OnSectionChosen(const SChapterChoice& section) {
  m_choice.section = section;
  if (m_section != nullptr) m_section->SetText(section.title.c_str());
}

void CSeeMoreFilters::ShowComboLoading() {
  if (m_mask != nullptr) m_mask->SetVisible(true);
  if (m_maskGif != nullptr) m_maskGif->PlayGif();
}

void CSeeMoreFilters::HideComboLoading() {
  if (m_mask != nullptr) m_mask->SetVisible(false);
  if (m_maskGif != nullptr) m_maskGif->StopGif();
}

void CSeeMoreFilters::Toast(int text) const {
  // Without toasts a level that fails to load just stays empty.
  if (m_toasts) ShowToast(DuiLib::CLanguage::GetText(text).GetData(), false, kToastMs);
}
