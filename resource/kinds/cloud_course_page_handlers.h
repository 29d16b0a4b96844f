// The handlers of one page of a courseware and of the course previews' page
// strips. A page card (CCloudCourseSubHandler) inserts its own slide only and
// opens the course preview over the pages beside it; the two thumbnail
// handlers only fetch the picture a strip shows: a courseware page's, or a VR
// resource's preview picture.
#pragma once

#include <vector>

#include "resource/kinds/cloud_course_handler.h"

namespace DuiLib {
class CControlUI;
}

class CCloudCourseSubHandler : public CCloudCourseHandler {
 public:
  static constexpr int kInsertButton = 1;
  static constexpr int kPreviewButton = 2;

  CCloudCourseSubHandler() : CCloudCourseHandler(L"CCloudCourseSubHandler") {}

  // Only the click source: the item explorer stays with its pages.
  void OnClick(const std::wstring& text) override { CItemHandler::OnClick(text); }
  // The class name and the page's picture address.
  void BuildKey() override;
  void OnButton(DuiLib::TNotifyUI& request) override;
  // The page record: page number, title, identifier, address, access level,
  // page picture, MD5, file size, the listing handler.
  void ReadFrom(CByteStream& stream) override;
  void WriteTo(CByteStream& stream) const override;

  int Page() const { return m_page; }
  const void* Parent() const { return m_parent; }
  // The page cards of the trigger's list, in list order, and the trigger's place among them.
  std::vector<DuiLib::CControlUI*> PageCardsBeside(int& current) const;

 protected:
  std::pair<int, int> SlideRange() const override { return {m_page, m_page}; }

 private:
  void OpenCoursePreview();

  int m_page = 1;
  const void* m_parent = nullptr;  // named, never followed
};

// A strip picture of the course previews, made from a page model.
class CCloudCourseThumbnailHandler : public CCloudCourseHandler {
 public:
  CCloudCourseThumbnailHandler() : CCloudCourseHandler(L"CCloudCourseThumbnailHandler") {}

  void OnClick(const std::wstring& text) override { CItemHandler::OnClick(text); }
  // The class name and the held model's page picture address (nothing without a model).
  void BuildKey() override;
  // Only while a model is held: the model's page picture, 240 pixels.
  void LoadThumbnail(const std::wstring& text) override;
  void HandOverTo(CCloudResourceHandler* live) override;
  // A page record without its page number.
  void ReadFrom(CByteStream& stream) override;
  void WriteTo(CByteStream&) const override {}

  const void* Parent() const { return m_parent; }

 private:
  const void* m_parent = nullptr;
};

// A strip picture of a VR resource, its preview picture.
class CCloudVRThumbnailHandler : public CCloudCourseHandler {
 public:
  CCloudVRThumbnailHandler() : CCloudCourseHandler(L"CCloudVRThumbnailHandler") {}

  void OnClick(const std::wstring& text) override { CItemHandler::OnClick(text); }
  // The class name and the preview picture's address.
  void BuildKey() override;
  // Title, identifier, address, access level, preview picture.
  void ReadFrom(CByteStream& stream) override;
  void WriteTo(CByteStream&) const override {}
};
