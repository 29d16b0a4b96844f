// The three multimedia pages of the side panel: the chapter's cloud
// pictures, videos, animations and audio (reloaded on every chapter change,
// shown or not); the same kinds of the teacher's own drive (reloaded when the
// explorer shows the page again; its tiles follow the login themselves); and
// the school library's, with an "all" tab in front that merges the four
// kinds once all four have answered.
#pragma once

#include "core/events/event_delegate.h"
#include "resource/assets/assets_tab_page.h"
#include "resource/explorer/explorer_pages.h"

class CAssetsSchoolAllItem;

class CAssetsWindowUI : public CAssetsTabPageUI {
 public:
  CAssetsWindowUI();
  ~CAssetsWindowUI() override;
  virtual bool Refresh(SEventRecord* record);
  void ReloadTiles();

 protected:
  void OnPageInit() override;
};

class CKobbinAssetsWindowUI : public CAssetsTabPageUI, public IExplorerPageShownAgain {
 public:
  CKobbinAssetsWindowUI();
  void RefreshTiles();
  void OnShownAgain() override { RefreshTiles(); }

 protected:
  void OnPageInit() override;
};

class CSchoolAssetsWindowUI : public CAssetsTabPageUI, public IExplorerPageShownAgain {
 public:
  CSchoolAssetsWindowUI();
  ~CSchoolAssetsWindowUI() override;
  virtual bool Refresh(SEventRecord* record);
  // A new pass: the all tab loads again and counts the four kinds' next answers.
  void RefreshTiles();
  void OnShownAgain() override;
  bool OnTileLoaded(void* param);
  int LoadedCount() const { return m_loaded; }

 protected:
  void OnPageInit() override;

 private:
  void MergeKinds();
  CAssetsSchoolAllItem* AllTile() const;

  int m_loaded = 0;
};
