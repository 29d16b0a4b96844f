// The small picture card the preview window lines up to page through a
// resource's pictures: a picture card without buttons, name, toolbar or drag.
// A cloud card fetches its picture (the 1200-pixel one, filed under its
// courseware when the window names one) into the cache, a
// local one shows its file; a click marks the next picture it shows as the
// window's description, with the card's index made the window's current one.
// A card the window does not own never touches a window. UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "resource/card/skin/media_item_ui.h"

class IPreviewDialog;

class CPreviewItemUI : public CPhotoItemUI {
 public:
  const wchar_t* GetClass() const override { return L"PreviewItemUI"; }
  void DoInit() override;
  // A cloud card reads its picture's address; a local one the cloud record.
  void SetData(CByteStream& stream) override;
  void OnItemClick(DuiLib::TNotifyUI& notify) override;
  void OnToolbarButton(int, DuiLib::TNotifyUI&) override {}
  void OnDrop() override {}

  void SetPreviewPath(const std::wstring& text, const std::wstring& path);
  std::wstring GetImagePath() const { return GetPath(); }
  void SetOwner(IPreviewDialog* owner) { m_owner = owner; }
  void SetIndex(int32_t index) { m_index = index; }
  void SetLocal(bool local) { m_local = local; }

 protected:
  void LoadThumbnail() override;
  uint32_t StartThumbnail(const CHttpDelegateBase& completion) override;
  void OnThumbnailLoadedAt(const std::wstring& path) override { OnImageReady(path); }
  void OnThumbnailMissing() override { OnImageReady(std::wstring()); }

 private:
  // Tells the owner of the picture when a click asked for it; false without an owner.
  bool OnImageReady(const std::wstring& picture);

  std::wstring m_previewText;
  IPreviewDialog* m_owner = nullptr;
  int32_t m_index = 0;
  bool m_descriptionPending = false;
  bool m_local = false;
};
