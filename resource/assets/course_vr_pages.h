// The two-tab pages of the side panel: the chapter's coursewares (or, while
// the outside content source is chosen, its lessons) beside the teaching
// material's e-books; the cloud's VR resources beside its VR courses; and
// the same two VR kinds for the local VR entry, with the panel's import view
// below them. Their two tabs share the strip's width by the two-tab rule.
//
// The courseware page loads only while shown and catches up at its next
// paint; the VR page reloads on every chapter change, shown or not, and
// shows the see-more row only on its resource tab; the local VR page does
// not follow the chapter at all. UI thread only.
#pragma once

#include "core/events/event_delegate.h"
#include "platform/dui/dialog_builder.h"
#include "resource/assets/assets_tab_page.h"

class CCloudCourseWindowUI : public CAssetsTabPageUI {
 public:
  CCloudCourseWindowUI();
  ~CCloudCourseWindowUI() override;
  virtual bool Refresh(SEventRecord* record);
  // While shown: the coursewares again, and the e-books again unless the
  // content source is chosen, whose lessons have no e-books (the grid empties).
  void ReloadTiles();
  // A tile that holds no answer and waits for none fetches one.
  bool OnPagePainted(void* param);

 protected:
  void OnPageInit() override;
  bool OnTabClick(void* tile) override;
};

class CCloudVRResourceWindowUI : public CAssetsTabPageUI {
 public:
  CCloudVRResourceWindowUI();
  ~CCloudVRResourceWindowUI() override;
  virtual bool Refresh(SEventRecord* record);

 protected:
  void OnPageInit() override;
  bool OnTabClick(void* tile) override;

 private:
  DuiLib::CControlUI* m_seeMore = nullptr;
};

class CLocalVRResourceWindowUI : public CAssetsTabPageUI, public DuiLib::IDialogBuilderCallback {
 public:
  static constexpr const wchar_t* kImportSkin = L"RightBar\\ImportWindow.xml";

  CLocalVRResourceWindowUI();
  ~CLocalVRResourceWindowUI() override;
  // Local content does not follow the chapter.
  virtual bool Refresh(SEventRecord* record);
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
  DuiLib::CControlUI* ImportView() const { return m_importView; }

 protected:
  void OnPageInit() override;

 private:
  DuiLib::CDialogBuilder m_builder;
  DuiLib::CControlUI* m_importView = nullptr;  // belongs to "content"
};
