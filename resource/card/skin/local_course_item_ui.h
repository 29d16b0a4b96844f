// The local cards of a presentation and of one of its slides. The
// presentation card inserts all its slides (a packed presentation is
// unpacked first, or its earlier unpacked copy used), or with the office
// suite as host hands the file to the main window, which opens it; clicked,
// it has the slide-image exporter render its slides once and lists them in
// the item explorer, later clicks reusing the list. A slide card inserts its
// one slide or previews the presentation at itself.
//
// The item explorer gets the slides in fill kind kLocalSlidesFill, as one
// record: the presentation card (8 bytes, WritePointer), then the card's
// slide list: the slide count (32-bit) and, per slide, its name
// ("Slide_<n>.jpg") and its picture's path, which each slide card's SetData
// reads. A card that goes cancels its export, and an unpack or export that
// ends after it went finds no card. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "resource/card/skin/course_item_ui.h"
#include "resource/card/skin/local_media_items.h"

inline constexpr int kLocalSlidesFill = 1;

class CLocalCourseItemUI : public CLocalMediaItemUI {
 public:
  CLocalCourseItemUI();
  ~CLocalCourseItemUI() override;
  const wchar_t* GetClass() const override { return L"LocalCourseItemUI"; }
  void DoInit() override;
  bool IsAutoSelected() const override { return true; }
  std::optional<std::wstring> GetButtonText(int index) const override;
  void OnItemClick(DuiLib::TNotifyUI& notify) override;

  // Count, then name and picture path per slide; empty until the slides were rendered.
  const std::vector<uint8_t>& SlideList() const { return m_slideList; }
  uint32_t ExportJob() const { return m_exportJob; }

 protected:
  void Insert() override;

 private:
  // Runs `then` with the presentation to use: the card's file, or the one
  // unpacked from it (the card's path becomes that); nothing when the pack
  // holds none (with a notice) or cannot be unpacked.
  void WithPresentation(const std::function<void(CLocalCourseItemUI&)>& then);
  void InsertAll();
  void ShowSlides();
  void FillItemExplorer();
  void OnSlidesExported(const std::wstring& folder, bool failed);

  uint32_t m_exportJob = 0;
  std::vector<uint8_t> m_slideList;
};

class CLocalCourseSubItemUI : public CLocalPhotoItemUI, public TSubItemer<CLocalCourseItemUI> {
 public:
  const wchar_t* GetClass() const override { return L"LocalCourseSubItemUI"; }
  void DoInit() override;
  // One slide of the list: its name and its picture's path.
  void SetData(CByteStream& stream) override;
  void ForwardEvent(DuiLib::TEventUI event) override { CResourceItemUI::ForwardEvent(event); }
  void OnItemClick(DuiLib::TNotifyUI& notify) override;
  void OnToolbarButton(int index, DuiLib::TNotifyUI& notify) override;

 private:
  void ShowPreview(const CLocalCourseItemUI& parent);
};

// 0 with the presentation application as host, otherwise the office suite.
int CurrentHostMode();
