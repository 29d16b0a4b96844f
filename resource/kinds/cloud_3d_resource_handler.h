// 3D resources of the platform (card kinds 10, 14, 23, 161, 165). The card
// factory gives the insert mode: a packed 3D program (0: the program found in
// the unpacked package, "|0"), a file the presentation embeds as it is (1,
// "|1"), or a virtual-lab file (2, command 1120). Modes 0 and 1 insert with
// command 1110. The card shows the cover picture (480 pixels), which also
// becomes the inserted cover once it has arrived. A package must match the
// list's MD5 before it is unpacked; a package without a program, a refused or
// broken one, removes its placeholder and says so.
#pragma once

#include "resource/handler/cloud_resource_handler.h"

class CCloud3DResourceHandler : public CCloudResourceHandler {
 public:
  enum EInsertMode { kInsertPackage = 0, kInsertDirect = 1, kInsertLab = 2 };
  static constexpr int kKind = 10;
  static constexpr int kCoverSize = 480;

  CCloud3DResourceHandler() : CCloudResourceHandler(L"CCloud3DResourceHandler") {}

  // Size, identifier, title, address, the cover (while the cover flag is set), MD5 text, item text.
  void ReadFrom(CByteStream& stream) override;
  // The same texts; no size.
  void WriteTo(CByteStream& stream) const override;
  void LoadThumbnail(const std::wstring& text) override;
  void InsertAt(DuiLib::TNotifyUI& request) override { InsertPlaceHolderAtCardSize(request); }
  void OnButton(DuiLib::TNotifyUI& request) override;
  bool OnPlaceHolderInserted(CByteStream& result) override;

  int InsertMode() const { return m_settings.subKind; }
  const std::wstring& LocalCover() const { return m_localCover; }

 protected:
  void OnThumbnailLoaded(const CDownloadResult* thumbnail) override;

 private:
  bool On3DResourceDownloaded(void* argument);
  void InsertPackage(const CInsertParamer& parameters, const std::wstring& package);
  void InsertProgram(const CInsertParamer& parameters, const std::wstring& folder, const std::wstring& program);
  void Insert3D(const CInsertParamer& parameters, const std::wstring& text);

  std::wstring m_cover;
  int32_t m_size = 0;
  bool m_coverFlag = true;
  std::wstring m_localCover;
};
