// The course guide: a popup over the main frame in which the teacher picks
// grade, subject, edition and sub-edition (the course page) and then walks the
// chapters of the teaching material, one page per level, to the chapter he
// teaches. What it reads comes from the program's category and chapter trees
// and, where they lack a level, from the resource platform; on completion it
// installs the choice in those trees, makes the chapter current and, while
// "DefaultSetting" is ticked, keeps the course and its caches for the next
// start.
//
// A guide that opens itself at start stays out of sight until the cloud has
// answered its first reading: without the cloud it could only cover the frame
// and the deck in it. The first time the cloud cannot be reached it says so in
// a small notice below the deck, with a retry; later starts without the cloud
// do not bring it back.
//
// At most one guide at a time; it deletes itself after its window's last
// message. Replies come through tickets, so one that arrives after the guide
// is gone finds nobody. UI thread only, timers and replies included.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/guide/window_novice_guide_impl.h"
#include "platform/dui/vertical_layout_ui.h"

struct CCategoryNode;
struct CChapterNode;
struct CDownloadResult;
struct SEventRecord;
class CAutoHideOptionUI;
class CAutoResizeOptionUI;
class CCategoryTree;
class CChapterTree;
class CGifAnimUI;
class CSliderTabLayoutUI;
class CGuideDialogUI;

namespace DuiLib {
class CButtonUI;
class CContainerUI;
class CHorizontalLayoutUI;
class CLabelUI;
class COptionUI;
}  // namespace DuiLib

// The scrolling course area: paints the step timeline beside the lists.
class CMainCourseUI : public DuiLib::CVerticalLayoutUI {
 public:
  const wchar_t* GetClass() const override { return L"MainCourseUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetGuide(CGuideDialogUI* guide) { m_guide = guide; }
  void PaintBkImage(HDC hDC) override;

 private:
  CGuideDialogUI* m_guide = nullptr;
};

// A container that loads its skin file into itself, and stays empty when it does not load.
class CGuideGradeUI : public DuiLib::CVerticalLayoutUI {
 public:
  const wchar_t* GetClass() const override { return L"GuideGradeUI"; }
  void SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init = true) override;

 private:
  bool m_loaded = false;
};

class CGuideChapterUI : public DuiLib::CVerticalLayoutUI {
 public:
  const wchar_t* GetClass() const override { return L"GuideChapterUI"; }
  // Loads Guide\GuideChapter.xml into the page; false (and empty) when it does not load.
  bool Load(DuiLib::CPaintManagerUI* manager);
};

class CGuideDialogUI : public WindowNoviceGuideImpl {
 public:
  // The guide's own messages, posted to its window.
  static constexpr UINT kSubjectLevelArrived = 1026;
  static constexpr UINT kSlideEnded = 1027;
  static constexpr UINT kGradeLevelArrived = 1028;
  static constexpr UINT_PTR kFailTipTimer = 65;
  static constexpr UINT_PTR kChaptersTipTimer = 66;
  static constexpr UINT_PTR kCompletedTimer = 67;
  static constexpr UINT_PTR kScrollTimer = 68;
  static constexpr int kContainerWidth = 890;
  static constexpr int kCourseHeight = 507;
  static constexpr int kNoticeWidth = 460;
  static constexpr int kNoticeHeight = 160;
  static constexpr int kNoticeBottomGap = 60;

  static CGuideDialogUI* GetInstance();
  static CGuideDialogUI* Existing();

  // Makes the popup over the frame, fits it to the frame and starts its first
  // reading. A teacher's opening shows a guide that opened itself and has not
  // been shown over the frame yet.
  void Open(HWND frame, int firstStart, const RECT& frameRect, bool reopened);
  void SetWindowRect(int left, int top, int right, int bottom);
  void PrepareShow(bool reopened);
  void RestoreSavedSelection();
  void FillOrFetchCourseLists(const std::wstring& grade, const std::wstring& subject, const std::wstring& edition,
                              const std::wstring& subEdition, bool fetchWhenIncomplete);
  std::wstring FindPhaseOfGrade(const std::wstring& grade) const;
  std::wstring GetSelectedChapterGuid() const { return m_chapterGuid; }

  // The pages.
  void GoToPage(int page, bool navigating, bool reachedChanged, bool animate);
  void ResetTabBar();
  void RebuildTabBar();
  void ShowResultTip(const std::wstring& text, bool failed, const std::wstring& secondText);
  void ShowLoading();
  void HideLoading();
  void BuildChapterPage(const CChapterNode* node, const std::wstring& currentGuid);
  void FillChapterPage(DuiLib::CContainerUI* page, const CChapterNode* node, const std::wstring& currentGuid);
  static bool FindSelectedChapter(DuiLib::CControlUI* container, std::wstring& guid);
  // What a timer does when it fires; the timer procedure calls it.
  void OnGuideTimer(UINT_PTR id);

  // The course page.
  void BuildGradePage(const CCategoryNode* firstPhase, const std::wstring& grade);
  void BuildOptionList(const CCategoryNode* first, int& height, DuiLib::CContainerUI* layout,
                       DuiLib::CContainerUI* list, const wchar_t* group, int level, const std::wstring& code,
                       bool scroll);
  void SetStepIndicator(int step);
  static void ResetOptionList(DuiLib::CControlUI* container, bool enabled);
  int RowHeight(int level) const { return m_rowHeights[level]; }
  int CurrentStep() const { return m_step; }

  // What tests and the novice guide read.
  int CurrentPage() const;
  int ReachedPages() const { return m_reachedPages; }
  int TabCount() const { return static_cast<int>(m_tabs.size()); }
  RECT TabRect(int index) const;
  bool IsLoading() const;
  // Shown over the frame, not only as the notice, nor still waiting out of sight.
  bool IsShownInFull() const { return m_revealed; }
  bool IsOfflineNoticeShown() const;
  bool IsSchoolSource() const { return m_schoolSource != 0; }
  bool DefaultFlag() const { return m_default; }
  size_t ChapterPageCount() const { return m_pages.size(); }
  DuiLib::CContainerUI* ChapterPage(size_t index) const { return m_pages[index]; }
  CSliderTabLayoutUI* Pages() const { return m_switch; }
  CAutoResizeOptionUI* SelectedOption(int level) const;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"GuideDialog"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Guide\\skin.xml"; }
  void InitWindow() override;
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND window) override;

 private:
  struct STab {
    DuiLib::CContainerUI* box = nullptr;
    DuiLib::CHorizontalLayoutUI* row = nullptr;
    DuiLib::CLabelUI* icon = nullptr;
    DuiLib::CLabelUI* text = nullptr;
    DuiLib::CButtonUI* button = nullptr;
  };
  enum class ETabLook { kDone, kCurrent, kUnreached };

  CGuideDialogUI();
  ~CGuideDialogUI() override;

  // The flow's requests and answers.
  void QueueRootRequests();
  uint32_t Request(const std::wstring& path, bool (CGuideDialogUI::*answer)(const CDownloadResult*));
  std::wstring SourceWord() const { return m_schoolSource ? L"K12" : L"Vexa"; }
  bool OnRelationsAnswer(const CDownloadResult* reply, bool contentSource);
  bool OnGradeRelationsAnswer(const CDownloadResult* reply);
  bool OnPreselectedGradeAnswer(const CDownloadResult* reply);
  bool OnSubjectRelationsAnswer(const CDownloadResult* reply);
  bool OnTeachingMaterialAnswer(const CDownloadResult* reply);
  bool OnChapterTreeAnswer(const CDownloadResult* reply);
  void FailRootReading(DWORD color);
  void FollowFrame();
  void RevealGuide();
  void ShowOfflineNotice();
  void RetryRootReading(bool fromNotice);
  void FailRequest(int text);
  void OnGradeLevelArrived();
  void OnSubjectLevelArrived();
  void OnCourseOptionClick(CAutoResizeOptionUI* option);
  void OnGradeClick(CAutoResizeOptionUI* option);
  void OnSubjectClick(CAutoResizeOptionUI* option);
  void OnEditionClick(CAutoResizeOptionUI* option);
  void OnSubEditionClick(CAutoResizeOptionUI* option);
  void Complete();
  void OnDefaultSettingClick(DuiLib::COptionUI* box);
  void RestoreChapterChain();
  void ClearLists();

  // The pages and the tab bar.
  STab AddTab(const std::wstring& text);
  void PlaceTab(const STab& tab, int index, int count);
  void ApplyTabLook(size_t index, ETabLook look);
  void OnTabClick(DuiLib::CControlUI* button);
  void Slide(int page, bool navigating, bool reachedChanged);
  void OnChapterClick(CAutoHideOptionUI* option);
  void OnChapterPagerClick(DuiLib::CButtonUI* button);
  void OnCreateClick(DuiLib::CControlUI* button);
  bool OnSlideFinished(SEventRecord* record);
  DuiLib::CControlUI* PageControl(DuiLib::CContainerUI* page, const wchar_t* name) const;
  void EnableNextStep(bool enabled);
  void StartTimer(UINT_PTR id, UINT ms);
  void StopTimer(UINT_PTR id);
  void FillOptionRow(const CCategoryNode* first, DuiLib::CContainerUI* layout, DuiLib::CContainerUI* list,
                     const wchar_t* group, int level, const std::wstring& code, bool scroll);
  CAutoResizeOptionUI* MakeCourseOption(const CCategoryNode* node, const std::wstring& title, int width,
                                        const wchar_t* group);
  void ScrollCoursePage();
  DuiLib::CContainerUI* List(int level) const;
  DuiLib::CContainerUI* ListLayout(int level) const;

  template <typename T = DuiLib::CControlUI>
  T* Find(const wchar_t* name) const {
    return dynamic_cast<T*>(m_PaintManager.FindControl(name));
  }

  // Selection state.
  CCategoryTree* m_categories = nullptr;
  CChapterTree* m_programChapters = nullptr;
  CChapterTree* m_chapters = nullptr;
  bool m_ownChapters = false;  // a tree the guide built and the program has not taken
  int m_step = 0;
  CAutoResizeOptionUI* m_selected[4] = {};  // grade, subject, edition, sub-edition
  CAutoHideOptionUI* m_selectedChapter = nullptr;
  bool m_default = false;
  bool m_chainRestored = false;
  int m_reopened = 0;
  std::wstring m_grade, m_subject, m_edition, m_subEdition;
  uint32_t m_mainTask = 0;
  uint32_t m_secondTask = 0;
  std::vector<uint32_t> m_tasks;
  std::wstring m_chapterGuid;
  int m_firstStart = 0;
  int m_expected = 0;
  int m_received = 0;
  std::string m_schoolAnswer;
  std::string m_contentAnswer;
  int m_schoolSource = 1;  // the phase "$ON040000" and every start belong to the school source

  // Window state.
  HWND m_frame = nullptr;
  RECT m_frameRect{};
  bool m_revealed = false;
  CSliderTabLayoutUI* m_switch = nullptr;
  std::vector<DuiLib::CContainerUI*> m_pages;
  std::vector<STab> m_tabs;
  int m_reachedPages = 1;
  bool m_navigating = false;
  bool m_reachedChanged = false;
  DuiLib::COptionUI* m_lastDefaultBox = nullptr;
  std::vector<DuiLib::CControlUI*> m_usedCreateButtons;
  int m_rowHeights[8] = {};
  int m_scrollLevel = 0;
};
