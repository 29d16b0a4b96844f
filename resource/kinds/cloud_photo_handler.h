// Pictures of the platform and of the teacher's cloud drive (kind 3). A drop
// or the insert button puts a placeholder of the thumbnail's size on the
// slide; the full picture (1200 pixels) replaces it at its own pixel size.
// The card thumbnail is the 160-pixel picture. CCloudThumbnailHandler is the
// same handler for cards made from a picture model.
#pragma once

#include "cloud/model/cloud_resource_model.h"
#include "resource/handler/cloud_resource_handler.h"

class CCloudPhotoHandler;

// A picture as the cards of a picture model share it; the handler that made
// it is only named, never owned or reached through it.
class CImageModel : public CCloudResourceModel {
 public:
  std::wstring extraText;
  const CCloudPhotoHandler* source = nullptr;
};

class CCloudPhotoHandler : public CCloudResourceHandler {
 public:
  static constexpr int kKind = 3;
  static constexpr int kPictureSize = 1200;
  static constexpr int kInsertButton = 1;
  static constexpr int kPreviewButton = 2;
  static constexpr int kDownloadButton = 14;

  explicit CCloudPhotoHandler(const wchar_t* className = L"CCloudPhotoHandler") : CCloudResourceHandler(className) {}

  void ReadFrom(CByteStream& stream) override;
  // Identifier, title and address, then this handler as an 8-byte reference.
  void WriteTo(CByteStream& stream) const override;
  std::wstring GetUrlSuffix() const override { return L"&size=" + std::to_wstring(kPictureSize); }
  void LoadThumbnail(const std::wstring& text) override;
  // A placeholder of the thumbnail's size (the request's lParam: height high, width low) at the drop point.
  void InsertAt(DuiLib::TNotifyUI& request) override;
  void OnButton(DuiLib::TNotifyUI& request) override;
  bool OnPlaceHolderInserted(CByteStream& result) override;
  bool OnDeleteResult(const CDownloadResult& result) override;

  // The picture's insert: at its own pixel size (-1 when unreadable) in place of the placeholder.
  static bool InsertPicture(void* parameters);

 protected:
  void DownloadWithoutInsert();
  void OpenPreview();
};

class CCloudThumbnailHandler : public CCloudPhotoHandler {
 public:
  CCloudThumbnailHandler() : CCloudPhotoHandler(L"CCloudThumbnailHandler") {}

  // Only the click source: the item explorer stays.
  void OnClick(const std::wstring& text) override { CItemHandler::OnClick(text); }
  void BuildKey() override;
  // Identifier, title, address and the writer's reference.
  void ReadFrom(CByteStream& stream) override;
  void LoadThumbnail(const std::wstring& text) override;
  void HandOverTo(CCloudResourceHandler* live) override;

  const void* Source() const { return m_source; }

 private:
  // Who wrote the stream; kept to be handed on, never followed.
  const void* m_source = nullptr;
};
