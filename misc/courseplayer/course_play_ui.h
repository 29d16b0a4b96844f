// The course player: one popup over a dimming shadow that shows a web page
// of the embedded browser in a child host window ("CoursePlayWebUI"), for
// the local lesson-preparation pages and question editor of the local
// question server, question previews (with the floating add-question window
// at its lower right), online course pages, homework, the school library's
// management pages, messaging and help. It is the frame's `ICoursePlay` and
// the local question manager's `ICoursePlayWindow`.
//
// One per process (GetInstance), kept until exit; tests make their own. UI
// thread only: the browser reports by copy-data to the host window, whose
// procedure finds its player through the host's user data.
#pragma once

#include <string>

#include "app/services/routing_services.h"
#include "cloud/question/local_question_peers.h"
#include "cloud/question/question_type_labels.h"
#include "misc/courseplayer/title_bar_clicks.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/window_impl_base.h"

class CLocalQuestionServer;

class CCoursePlayUI : public DuiLib::WindowImplBase, public ICoursePlay, public ICoursePlayWindow {
 public:
  static constexpr const wchar_t* kHostClass = L"CoursePlayWebUI";
  static constexpr UINT_PTR kFrontTimer = 1;
  static constexpr int kHostTop = 50;
  static constexpr int kMaxServerRestarts = 2;
  static constexpr uint64_t kCloseCode = 7;
  static constexpr uint64_t kAddressCode = 30001;
  static constexpr uint64_t kServerMissingCode = 30002;
  static constexpr uint64_t kQuietCode = 30004;

  static CCoursePlayUI* GetInstance();
  CCoursePlayUI();

  // Registers the host window class once; later calls do nothing.
  static void RegisterWindowClass(HINSTANCE instance);
  // The owner of the local question server, restarted when a page cannot reach it. Not owned.
  void SetServer(CLocalQuestionServer* server) { m_server = server; }
  // Where a page's address names its question.
  CQuestionTypeLabels& QuestionLabels() { return m_labels; }

  // ICoursePlay
  void ShowUrl(int pageKind, const std::wstring& address, bool show) override;
  void LoadBlankPage(HWND page) override;
  int CurrentPlayerValue() override { return m_questionKind; }
  std::wstring CurrentPlayerText() override { return m_breadcrumb; }

  // ICoursePlayWindow
  void ShowUrl(int pageKind, const std::wstring& address, int flag) override { ShowUrl(pageKind, address, flag != 0); }
  void HideAfterInsert() override;
  bool ShowsEditorPage() const override { return m_editing; }
  void SetEditedQuestionPath(const std::wstring& path) override { m_exerciseFolder = path; }
  int32_t QuestionGroup() const override { return m_questionKind; }
  std::wstring QuestionTypeLabel() const override { return m_breadcrumb; }

  void SetEditing(bool editing) { m_editing = editing; }
  // The local preparation edit page of a package, on the server that runs (started when none does).
  std::wstring PrepareEditUrl(const std::wstring& folder);
  void HideWindow();
  // The "close" button: hides the window and leaves the browser on a blank page.
  void LoadBlankPage();
  // The host's copy-data reports (the browser's codes above).
  LRESULT OnHostCopyData(uint64_t code, const void* data, size_t size);
  HWND Host() const { return m_host; }
  const std::wstring& Address() const { return m_address; }
  // Where the page last reported it went.
  const std::wstring& PageAddress() const { return m_pageAddress; }
  // Reports of a missing server since the page was shown.
  int ServerMissingReports() const { return m_restarts; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CoursePlayUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Lessoria\\Lessoria.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static LRESULT HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  std::wstring ServedAddress(const std::wstring& address);
  void ApplyKind(int kind);
  void CreateNativeWindow();
  void SetTitle(const std::wstring& title);
  void FitLabel(DuiLib::CLabelUI& label);
  void PlaceHost();
  void ResizeBrowser();
  void PlaceAddQuestionWindow();
  // Loads about:blank and puts the add-question window away.
  void ClearPage();
  void HideAll();
  void OnAddressReport(const std::wstring& address);
  void OnServerMissing();
  LRESULT HitTest(LPARAM screenPoint);
  void ToggleMaximised();

  static HINSTANCE s_instance;
  CLocalQuestionServer* m_server = nullptr;
  CQuestionTypeLabels m_labels;
  HWND m_host = nullptr;
  DuiLib::CControlUI* m_close = nullptr;
  DuiLib::CControlUI* m_back = nullptr;
  DuiLib::CLabelUI* m_topTitle = nullptr;
  DuiLib::CLabelUI* m_title = nullptr;
  DuiLib::CLabelUI* m_subtitle = nullptr;
  int m_kind = 0;
  int m_family = 1;
  bool m_hasBreadcrumb = false;
  std::wstring m_address;
  std::wstring m_breadcrumb;
  std::wstring m_pageAddress;
  bool m_suppressed = true;
  bool m_closing = false;
  bool m_editing = false;
  int m_questionFlag = 0;
  int32_t m_questionKind = 50006;
  std::wstring m_exerciseFolder;
  int m_restarts = 0;
  DWORD m_lastResize;
  course_play::CTitleBarClicks m_clicks;
};
