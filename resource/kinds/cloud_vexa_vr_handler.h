// The cases of the outside content source's VR lessons (card kinds 31 to 33):
// a picture with a title, a small card picture, a display style and a link
// to the VR content. Insert puts the full picture on the slide (command
// 1123) carrying the style and the link. The list names no identifier: it is
// the MD5 of the picture's address, so one picture is one resource.
#pragma once

#include "resource/handler/cloud_resource_handler.h"

class CCloudVexaVRHandler : public CCloudResourceHandler {
 public:
  static constexpr int kPictureKind = 3;
  static constexpr int kThumbnailSize = 160;
  static constexpr int kPictureSize = 1200;

  CCloudVexaVRHandler() : CCloudResourceHandler(L"CCloudVexaVRHandler") {}

  // Title, picture, small picture, link address, link name, style.
  void ReadFrom(CByteStream& stream) override;
  void WriteTo(CByteStream& stream) const override;
  void LoadThumbnail(const std::wstring& text) override;
  void InsertAt(DuiLib::TNotifyUI& request) override { InsertPlaceHolderAtCardSize(request); }
  void OnButton(DuiLib::TNotifyUI& request) override;
  bool OnPlaceHolderInserted(CByteStream& result) override;

  const std::wstring& LinkAddress() const { return m_linkAddress; }

 private:
  bool OnVexaCaseDownloaded(void* argument);

  std::wstring m_smallPicture;
  std::wstring m_style;
  std::wstring m_linkAddress;
  std::wstring m_linkName;
};
