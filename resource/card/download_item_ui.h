// Two small cards beside the families. CDownloadItemUI is one entry of the
// download manager: title, kind picture, the transfer buttons and three
// progress layouts (downloading, failed, paused); it listens to its transfer
// and asks its list to remove it by an "itemremove" notice, which the
// manager window acts on. CCourseSubItemExUI is the card of one page of a
// courseware and passes the end of its own download on to the card of the
// whole courseware while that card lives. UI thread only.
#pragma once

#include "resource/card/resource_item_ex_ui.h"

class CDownloadItemUI : public CStyleItemUI, public IDownloadListener {
 public:
  using CStyleItemUI::CStyleItemUI;
  ~CDownloadItemUI() override;

  const wchar_t* GetClass() const override { return L"DownloadItemUI"; }
  void DoInit() override;
  void SetTitle(const wchar_t* title);
  // Start-all: a failed entry retries once, then starts as the others do.
  void ClickDefaultButton();

  bool HandleNotify(DuiLib::TNotifyUI& notify) override;
  bool HandleEvent(DuiLib::TEventUI&) override { return true; }

  void OnStart() override {}
  void OnResult(const CDownloadResult& progress) override;
  void OnCompleted(const CDownloadResult& result) override;
  void OnStateChanged(const CDownloadResult& state) override;

  bool IsRemoving() const { return m_removing; }
  // Paused or failed.
  bool IsStopped() const { return m_paused; }

 private:
  void ShowLayout(DuiLib::CControlUI* shown);
  // Asks the list once to take the entry out; the notice names the entry, so
  // one still queued when the entry goes is dropped with it.
  void AskRemoval();
  void Tell(const wchar_t* notice);

  DuiLib::CControlUI* m_start = nullptr;
  DuiLib::CControlUI* m_pause = nullptr;
  DuiLib::CControlUI* m_close = nullptr;
  DuiLib::CControlUI* m_retry = nullptr;
  DuiLib::CControlUI* m_title = nullptr;
  DuiLib::CControlUI* m_image = nullptr;
  DuiLib::CContainerUI* m_downloading = nullptr;
  DuiLib::CContainerUI* m_failedLayout = nullptr;
  DuiLib::CContainerUI* m_pausedLayout = nullptr;
  bool m_removing = false;
  bool m_paused = false;
  bool m_failed = false;
};

class CCourseSubItemExUI : public CResourceItemExUI {
 public:
  using CResourceItemExUI::CResourceItemExUI;
  void SetParentCard(CResourceItemExUI* parent) { m_parent = SListenerRef::Of(parent); }
  void RememberParentKey();
  void OnCompleted(const CDownloadResult& result) override;

 private:
  SListenerRef m_parent;
  std::wstring m_parentKey;
};
