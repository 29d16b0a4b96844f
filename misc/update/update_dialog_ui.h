// The update window: in one of three layouts it tells the teacher that the
// program is up to date (with the installed version), offers a ready update
// (its version, description, size, pictures about it that slide by every
// three seconds, and a button that restarts into it, with a 60-second
// countdown when the daily reminder shows it), or shows the updater's
// progress. The frame drives it through its update messages; its buttons
// ask the frame to apply the update with event 1005.
//
// UI thread only. GetInstance gives the one window object, made on first
// use; its native window ends with its close buttons and is made again by
// the frame's next update message. The object lives to the end of the
// program and stops both of its timers when its window goes.
#pragma once

#include <map>
#include <string>

#include "platform/dui/window_impl_base.h"
#include "platform/maker/updater/update_status_record.h"

class CSliderTabImageLayoutUI;
class CLabelMultiUI;

namespace DuiLib {
class CButtonUI;
class CHorizontalLayoutUI;
class CLabelUI;
class CProgressUI;
}  // namespace DuiLib

class CUpdateDialogUI : public DuiLib::WindowImplBase {
 public:
  static constexpr UINT kSliderTimer = 1080;
  static constexpr UINT kSliderPeriodMs = 3000;
  static constexpr UINT kCountdownTimer = 200;
  static constexpr UINT kCountdownPeriodMs = 1000;
  static constexpr int kCountdownSeconds = 60;
  static constexpr int kCountedPagesMax = 11;

  static CUpdateDialogUI* GetInstance();

  void SetVersionText(const std::wstring& text);
  void SetUpdateLog(const std::wstring& text);
  void SetFilesSizeText(const std::wstring& text);
  void StartCountdown();
  void SetState(int code);
  // The overall percent shown is capped in `record`, the caller's own copy.
  void ShowProgress(UpdateStatusRecord& record);

  int State() const { return m_state; }
  int PageCount() const { return m_pageCount; }
  int CurrentPage() const { return m_currentPage; }
  size_t DotCount() const { return m_dots.size(); }
  int SecondsLeft() const { return m_countdown; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"UpdateDialog"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"TopBar\\update.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

 private:
  void FindControls();
  void LoadPages();
  void AddPage(const std::wstring& picture);
  void AddDot(int page);
  void ShowDot(int page);
  void StartSliderTimer();
  bool OnSliderEvent(void* argument);
  bool OnDotNotify(void* argument);
  void OnCountdownTick();
  void ApplyNow(intptr_t reason);
  void ShowLayouts(bool hasUpdate, bool newest, bool processing);

  int m_state = 0;
  std::wstring m_titleText;
  std::wstring m_sizeText;
  int m_countdown = kCountdownSeconds;
  int m_pageCount = 0;
  int m_currentPage = 0;
  std::map<int, DuiLib::CButtonUI*> m_dots;

  DuiLib::CControlUI* m_updateInfoLayout = nullptr;
  DuiLib::CLabelUI* m_updateInfoTitle = nullptr;
  DuiLib::CLabelUI* m_allFilesSize = nullptr;
  DuiLib::CControlUI* m_filesSizeText = nullptr;
  DuiLib::CControlUI* m_hasUpdateLayout = nullptr;
  DuiLib::CControlUI* m_newestLayout = nullptr;
  DuiLib::CControlUI* m_processingLayout = nullptr;
  DuiLib::CLabelUI* m_localVersion = nullptr;
  DuiLib::CButtonUI* m_playNewButton = nullptr;
  DuiLib::CProgressUI* m_currentProgress = nullptr;
  DuiLib::CProgressUI* m_totalProgress = nullptr;
  DuiLib::CLabelUI* m_paramLabel = nullptr;
  DuiLib::CHorizontalLayoutUI* m_dotLayout = nullptr;
  DuiLib::CControlUI* m_sliderImages = nullptr;
  CSliderTabImageLayoutUI* m_slider = nullptr;
  CLabelMultiUI* m_logLabel = nullptr;
};
