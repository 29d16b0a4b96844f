// The old-family cards of a cloud courseware and of one of its pages. The
// courseware card inserts every slide of the downloaded presentation, opens
// it, keeps it in the local list and, when clicked, has the item explorer
// list its pages; a page card inserts only its own slide of its courseware's
// file, opens that file, or previews the courseware at its page.
//
// The item explorer gets the pages in its fill kind kOldCoursePagesFill, as
// one record: the courseware card (8 bytes, WritePointer), the page count
// (32-bit), a 0 (32-bit), then the page-picture address of each page (each
// page card's SetData reads one). It makes one CCourseSubItemUI per page and
// gives it its index and courseware card. A courseware card that goes while
// its pages are listed clears the item explorer, so no page card outlives it.
//
// The preview window gets a page's request as: the selected page index, a 0
// and the page count (32-bit each), the page-picture addresses, then the
// courseware's title, identifier and file address. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/card/skin/media_item_ui.h"

inline constexpr int kOldCoursePagesFill = 3;

class CCourseItemUI : public CPhotoItemUI {
 public:
  CCourseItemUI();
  ~CCourseItemUI() override;
  const wchar_t* GetClass() const override { return L"CourseItemUI"; }
  void DoInit() override;
  bool IsAutoSelected() const override { return true; }
  // Title, identifier, file address, page count, page-picture addresses, reference.
  void SetData(CByteStream& stream) override;
  std::optional<std::wstring> GetButtonText(int index) const override;
  void OnItemClick(DuiLib::TNotifyUI& notify) override;
  void StartDownload(int mode, int kind, int size) override;
  void DownloadToLocal() override;

  const std::vector<std::wstring>& PageAddresses() const { return m_pages; }

 protected:
  void Insert(const std::wstring& path) override;
  void OnSecondButton() override { StartDownload(1, 1, 0); }
  uint32_t StartThumbnail(const CHttpDelegateBase& completion) override;
  uint32_t StartLocalDownload(const CHttpDelegateBase& progress, const CHttpDelegateBase& completion) override;
  // A cover that cannot be fetched leaves the courseware's background.
  void OnThumbnailMissing() override {}

 private:
  std::vector<std::wstring> m_pages;
};

// A page's place: its index among the courseware's pages (from 0) and the
// courseware card, of the cloud or of a local presentation.
template <typename Course>
class TSubItemer {
 public:
  void SetPageIndex(int32_t index) { m_pageIndex = index; }
  int32_t PageIndex() const { return m_pageIndex; }
  void SetParentCourse(Course* parent) { m_parent = parent; }
  Course* ParentCourse() const { return m_parent; }

 private:
  int32_t m_pageIndex = -1;
  Course* m_parent = nullptr;
};
using CSubItemer = TSubItemer<CCourseItemUI>;

class CCourseSubItemUI : public CPhotoItemUI, public CSubItemer {
 public:
  CCourseSubItemUI();
  const wchar_t* GetClass() const override { return L"CourseSubItemUI"; }
  void DoInit() override;
  // The page-picture address.
  void SetData(CByteStream& stream) override;
  void OnItemClick(DuiLib::TNotifyUI&) override {}
  void OnToolbarButton(int index, DuiLib::TNotifyUI& notify) override;
  void OnDrop() override { StartDownload(0, 0, 0); }
  // Downloads the courseware's file, whatever the kind and size.
  void StartDownload(int mode, int kind, int size) override;

 protected:
  void Insert(const std::wstring& path) override;
  uint32_t StartThumbnail(const CHttpDelegateBase& completion) override;

 private:
  // The courseware's file address, or a toast and nothing when there is none.
  bool HasCourseFile() const;
  void ShowPreview();
};
