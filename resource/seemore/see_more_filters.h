// The filters of a see-more window: the grade, subject, edition, sub-edition
// and chapter combos and the "section" label with its popup, filled from the
// program's selection when the window opens and walked down as the teacher
// chooses, one level at a time. A level the category tree lacks is asked of
// the platform (the grade's subjects, the subject's editions, the edition's
// volumes, then the teaching material and its chapters); the window's own
// chapter tree replaces the previous one whole. Choices are kept by value
// (code or guid, and title), so a replaced tree never leaves a choice
// pointing into it. One cascade request runs at a time, a newer one replaces
// it, and none reaches a window that is gone. UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cloud/tree/tree_request.h"
#include "resource/seemore/see_more_choices.h"
#include "resource/seemore/tree_dlg.h"

class CChapterTree;
struct CCategoryNode;
struct CChapterNode;
class CGifAnimUI;
namespace DuiLib {
class CComboUI;
class CControlUI;
class CPaintManagerUI;
}  // namespace DuiLib

enum class EFilterLevel { kGrade, kSubject, kEdition, kSubEdition, kChapter };

class CSeeMoreFilters : public ISectionTreeOwner {
 public:
  CSeeMoreFilters();
  ~CSeeMoreFilters() override;
  CSeeMoreFilters(const CSeeMoreFilters&) = delete;
  CSeeMoreFilters& operator=(const CSeeMoreFilters&) = delete;

  // Finds the combos, the label and the mask; `toasts`: a level that can't be loaded says so.
  void Attach(DuiLib::CPaintManagerUI& manager, bool toasts);
  // The combos start at the program's current course path and chapter.
  void FillFiltersFromSelection();
  // An "itemselect" of one of the five combos.
  void OnLevelSelected(EFilterLevel level);
  // A click of the "section" label: the popup under it, filled with the chosen chapter's sections.
  void ShowSectionTree();
  void OnSectionChosen(const SChapterChoice& section) override;

  // The combos' current choice.
  const SSeeMoreFilterSnapshot& Choice() const { return m_choice; }
  // Whether the chosen chapter has sections (a whole chapter of sections is not asked for).
  bool ChapterHasSections() const;
  CTreeDlg& SectionTree() { return m_sectionTree; }
  bool Loading() const { return m_cascade.Pending(); }

 private:
  struct SLevel {
    DuiLib::CComboUI* combo = nullptr;
    const wchar_t* itemName = L"";
    std::vector<SCategoryChoice> items;
  };

  SLevel& At(EFilterLevel level) { return m_levels[static_cast<int>(level)]; }
  SCategoryChoice* ChoiceAt(EFilterLevel level);
  const CCategoryNode* NodeOf(EFilterLevel level) const;
  const CChapterTree* Chapters() const;
  void FillLevel(EFilterLevel level, const CCategoryNode* parent);
  void FillLevel(EFilterLevel level, const std::vector<SCategoryChoice>& items);
  void FillChapterCombo();
  void ResetBelow(EFilterLevel level);
  void SetLevelEnabled(DuiLib::CControlUI* control, bool enabled);
  void ResetSectionLabel(bool enabled);
  void ChooseGrade();
  void ChooseSubject();
  void ChooseEdition();
  void ChooseSubEdition();
  void ChooseChapter();
  void RequestRelations(const std::wstring& grade, const std::wstring& subject, CTreeRequest::Handler handler);
  void OnSubjectsReply(const std::string* answer);
  void OnEditionsReply(const std::string* answer);
  void OnVolumesReply(const std::string* answer);
  void OnTeachingMaterialReply(const std::string* answer);
  void OnChaptersReply(const std::string* answer);
  void ShowComboLoading();
  void HideComboLoading();
  void Toast(int text) const;

  DuiLib::CPaintManagerUI* m_manager = nullptr;
  bool m_toasts = false;
  SLevel m_levels[5];
  std::vector<SChapterChoice> m_chapterItems;
  DuiLib::CControlUI* m_section = nullptr;
  DuiLib::CControlUI* m_mask = nullptr;
  CGifAnimUI* m_maskGif = nullptr;
  std::wstring m_phase;
  SSeeMoreFilterSnapshot m_choice;
  std::unique_ptr<CChapterTree> m_ownChapters;
  CTreeDlg m_sectionTree;
  CTreeRequest m_cascade{L"see-more filter level"};
};
