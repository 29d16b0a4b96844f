// The old-family card of a cloud 3D resource: a program packed with its files.
// Its download is an archive that only the zip helper unpacks (entries kept
// inside the folder, sizes bounded), into the archive's path less its
// extension; the program is the first "*.exe" of that folder by name, found
// without regard to case and never through a link. Insert puts it on the
// slide with the card's cover; open starts it as a downloaded 3D package is
// started (launch_resource_3d.h): in its folder, and only when the program
// check trusts it. UI thread only (the unpack blocks it).
#pragma once

#include <optional>
#include <string>

#include "resource/card/skin/media_item_ui.h"

class C3DResourceItemUI : public CMediaItemUI {
 public:
  C3DResourceItemUI();
  const wchar_t* GetClass() const override { return L"3DResourceItemUI"; }
  void DoInit() override;
  // Identifier, title, file address, cover address, reference.
  void SetData(CByteStream& stream) override;
  void StartDownload(int mode, int kind, int size) override;
  void OnDownloaded(int mode, const std::wstring& path) override;
  void OnDrop() override {}
  void DownloadToLocal() override {}

  const std::wstring& CoverPath() const { return m_coverPath; }

 protected:
  void Insert(const std::wstring&) override {}
  void OnSecondButton() override { StartDownload(1, Kind().kind, 0); }
  std::wstring ThumbnailAddress() const override { return m_coverAddress; }
  void OnThumbnailLoadedAt(const std::wstring& path) override { m_coverPath = path; }

 private:
  std::wstring m_coverAddress;
  std::wstring m_coverPath;
};

// The folder a 3D archive unpacks into: its path without the file's extension.
std::wstring UnpackFolderOf(const std::wstring& archive);
// The first regular file of the folder (top level) by name whose extension
// (".exe") matches without regard to case, never through a link; the
// directory's own order varies, so the name decides. None when there is none.
std::optional<std::wstring> FindFirstWithExtension(const std::wstring& folder, const std::wstring& extension);
inline std::optional<std::wstring> FindFirstProgram(const std::wstring& folder) {
  return FindFirstWithExtension(folder, L".exe");
}
