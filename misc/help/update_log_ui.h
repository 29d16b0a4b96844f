// The version log window: the release history as a time line by year with the
// installed release marked, above the like list. It shows what it cached in
// its last run at once, then asks the release service for the notes after the
// newest code it holds and the statistics service for the like counts; a like
// goes out at once and counts once a day per computer. The help menu opens a
// fresh one each time over the frame. UI thread only.
//
// Closing cancels both requests; a reply the engine is already handing over
// still arrives, so the window object frees itself only once every such reply
// has come in.
#pragma once

#include <cstdint>
#include <string>

#include "misc/help/version_log.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/window_impl_base.h"
#include "platform/win/win_types.h"

class CUpdateLogUI : public DuiLib::WindowImplBase {
  friend CUpdateLogUI* OpenVersionLog(HWND frame);

 public:
  static constexpr const wchar_t* kVersionLogPath = L"/v0.1/versionlog";
  static constexpr const wchar_t* kLikesPath = L"/Orvaneppt/getLikes.php";
  static constexpr const wchar_t* kLikePath = L"/Orvaneppt/addLikeNum.php";
  // A like text wider than this in its font also becomes its tool tip.
  static constexpr int kLikeTextWidth = 450;

  CUpdateLogUI();
  ~CUpdateLogUI() override;

  // Cancels the list requests still running and asks both services again.
  void RequestVersionLog();
  // The like of the item at `position` of the like list, as its heart's click.
  void Like(size_t position);
  const CVersionLogCache& Cache() const { return m_cache; }
  // True while an answer of the two lists is still awaited.
  bool IsAwaitingAnswers() const { return m_logTask != 0 || m_likesTask != 0; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"UpdateLogDlg"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"UpdateLog\\UpdateLog.xml"; }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  void OnFinalMessage(HWND window) override;

 private:
  bool OnVersionLogReply(void* result);
  bool OnLikesReply(void* result);
  bool OnPraiseClick(void* notify);
  // A completion of a request cancelled while it was being handed over: true when it was one.
  bool TakeStaleReply(uint32_t& owed);
  void AfterReply();
  void CancelRequests();
  void BuildView();
  void BuildLikes();
  void BuildTimeLine();
  void ShowLoading();
  void ShowFailure();
  void Show(const wchar_t* name, bool visible);
  void FreeWhenIdle();

  CVersionLogCache m_cache;
  int32_t m_today = 0;
  uint32_t m_logTask = 0;
  uint32_t m_likesTask = 0;
  uint32_t m_staleLogReplies = 0;
  uint32_t m_staleLikesReplies = 0;
  bool m_logReceived = false;
  bool m_logUsable = false;
  bool m_likesReceived = false;
  bool m_likesUsable = false;
  bool m_shownFromCache = false;
  bool m_windowGone = false;
  DuiLib::CDialogBuilder m_praiseBuilder;
  DuiLib::CDialogBuilder m_yearBuilder;
  DuiLib::CDialogBuilder m_itemBuilder;
  HWND m_mainWindow = nullptr;
  DuiLib::CControlUI* m_content = nullptr;
  DuiLib::CControlUI* m_praiseList = nullptr;
  DuiLib::CControlUI* m_logList = nullptr;
};

// A fresh version log over the frame, or null when its window cannot be made.
CUpdateLogUI* OpenVersionLog(HWND frame);
