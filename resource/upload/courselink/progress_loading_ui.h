// CProgressLoadingUI: the mask over the main window while a course is
// fetched. It runs a course link to its end (the link's teacher signed in by
// token when the link carries credentials, the courseware's address and title
// asked of the platform, the file downloaded into the course cache, given the
// courseware's title and opened by the main window through copy-data 1001;
// beside it the teacher's saved course selection becomes the program's),
// dropping links that come while one runs; and it is the frame's general
// progress mask with a text of its own. The program keeps one until it exits.
// UI thread only; the destructor cancels what still runs.
#pragma once

#include <cstdint>
#include <string>

#include "account/login/saved_selection.h"
#include "app/services/routing_services.h"
#include "cloud/current/chapter_tree_fetch.h"
#include "cloud/tree/category_tree_fetch.h"
#include "platform/dui/window_impl_base.h"
#include "resource/upload/courselink/course_link.h"

namespace DuiLib {
class CLabelUI;
class CProgressUI;
}  // namespace DuiLib

// The size in the progress bar's tooltip: the cards' transfer size text below 10^9 bytes, nothing from there on.
std::wstring CourseSizeText(uint64_t bytes);

class CProgressLoadingUI : public DuiLib::WindowImplBase, public IProgressLoading {
 public:
  CProgressLoadingUI() = default;
  ~CProgressLoadingUI() override;
  CProgressLoadingUI(const CProgressLoadingUI&) = delete;
  CProgressLoadingUI& operator=(const CProgressLoadingUI&) = delete;

  // Nothing without a main window; makes the window over it when it has none, covers it again, shows or hides.
  void ShowWindow(bool show = true, bool takeFocus = true);
  void ShowInFront() override;
  void OpenOrvaneLink(const std::wstring& link) override { AcceptOrvaneLink(link); }
  void OpenPedagonLink(const std::wstring& link) override { AcceptPedagonLink(link); }
  void OpenClassLink(const std::wstring& link) override { AcceptClassLink(link); }
  void SetStatusText(const std::wstring& text) override;
  void SetProgress(int percent) override;
  void Hide() override { ShowWindow(false, true); }

  // False when the link does not parse; true when it runs or was dropped while another ran.
  bool AcceptClassLink(const std::wstring& link);
  bool AcceptOrvaneLink(const std::wstring& link);
  // True only when the link was dropped.
  bool AcceptPedagonLink(const std::wstring& link);
  bool Busy() const { return m_busy; }
  const SCourseLink& Link() const { return m_link; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CProgressLoadingUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"ProgressMasker\\loading.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  bool AcceptCourseLink(const std::wstring& link, bool (*parse)(const std::wstring&, SCourseLink&));
  void DeleteCourseFolder() const;
  bool OnClassLinkLogin(void*) { return OnLinkLogin(true); }
  bool OnPedagonLinkLogin(void*) { return OnLinkLogin(false); }
  bool OnLinkLogin(bool classLink);
  bool OnClassLinkRights(void*);
  bool OnPedagonLinkRights(void*);
  void RequestChapterAndCourse();
  // The teacher's saved course selection, asked of the chapter service beside the course: made the program's
  // selection (missing category levels, the book's chapter tree, the caches, CourseRecord and GradeText, the
  // chapter) unless its chapter is current already. Nothing is shown; a failure ends it at its step.
  void RequestSavedSelection();
  bool OnUserChapter(void* record);
  void WriteCourseRecord() const;
  void RequestDownloadAddress();
  bool OnCourseDownloadUrl(void* record);
  bool OnCoursewareInfo(void* record);
  bool OnCourseDownloadProgress(void* record);
  bool OnCourseDownloaded(void* record);
  void OpenDownloaded(std::wstring path);
  // Toast, hide, idle.
  void EndWith(int text);

  DuiLib::CLabelUI* m_title = nullptr;
  DuiLib::CProgressUI* m_progress = nullptr;
  bool m_busy = false;
  bool m_awaitingRights = false;
  SCourseLink m_link;
  std::wstring m_accessUrl;
  std::wstring m_uuid;
  std::wstring m_titleText;
  uint32_t m_requestTask = 0;
  uint32_t m_downloadTask = 0;
  uint32_t m_selectionTask = 0;
  SSavedSelection m_selection;
  CCategoryTreeFetch m_categoryFetch{false};
  CChapterTreeFetch m_chapterFetch;
};
