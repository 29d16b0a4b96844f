// Slide backgrounds of the platform (cards of kind 18). A background comes in
// two pictures, a default one and one for wide 16:9 slides: after the drop's
// placeholder the handler asks the presentation for its slide size (command
// 52), fetches the picture that fits, and that picture becomes the slide
// background (command 1118) in the placeholder's place. The card thumbnail is
// the default picture at 160 pixels. The preview of a list's backgrounds
// belongs to the preview windows.
#pragma once

#include <string>

#include "resource/handler/cloud_resource_handler.h"

class CCloudPPTBackgroundHandler : public CCloudResourceHandler {
 public:
  static constexpr int kKind = 8;
  static constexpr int kPictureSize = 1200;
  static constexpr int kInsertButton = 1;
  static constexpr int kPreviewButton = 2;
  static constexpr int kPreviewPictureButton = 13;

  CCloudPPTBackgroundHandler() : CCloudResourceHandler(L"CCloudPPTBackgroundHandler") {}

  // Title, identifier, two numbers, the default and the 16:9 address, MD5 text, access level, item text.
  void ReadFrom(CByteStream& stream) override;
  // The same nine values in the same order.
  void WriteTo(CByteStream& stream) const override;
  // The click source, the item explorer hidden, then the preview of the list.
  void OnClick(const std::wstring& text) override;
  // Only the right-click source: a background has no card menu.
  void ShowMenu(const std::wstring& text) override { CItemHandler::ShowMenu(text); }
  void LoadThumbnail(const std::wstring& text) override;
  // A placeholder of the thumbnail's size (the request's lParam: height high, width low) at the drop point.
  void InsertAt(DuiLib::TNotifyUI& request) override;
  void OnButton(DuiLib::TNotifyUI& request) override;
  bool OnPlaceHolderInserted(CByteStream& result) override;
  bool CanRelease() const override;

  // The 16:9 picture when the slide is 16:9 (its width over its height strictly between 1.77 and 1.78).
  std::wstring AddressForSlide(int width, int height) const;
  const std::wstring& WideAddress() const { return m_wideAddress; }
  const std::wstring& ThumbnailPath() const { return m_thumbnailPath; }
  int PendingSizeRequests() const { return m_sizeRequests; }

  // The slide size answer to the request of a placeholder: {success, width, height, tag}.
  void OnSlideSize(const SPlaceholderResult& placed, CByteStream& answer);
  // The background's insert: the picture becomes the placeholder slide's background.
  static bool InsertBackground(void* parameters);

 protected:
  void OnThumbnailLoaded(const CDownloadResult* thumbnail) override;

 private:
  std::wstring m_wideAddress;
  std::wstring m_thumbnailPath;
  int m_firstNumber = 0;
  int m_secondNumber = 0;
  int m_sizeRequests = 0;
};
