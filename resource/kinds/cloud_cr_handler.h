// An entry of the teacher's own cloud drive, shown by a card made from its
// CCSDirectoryModel. The card's one button (code 4) downloads the entry, an
// archive, unpacks it beside the download and hands over to the presentation
// side: a running show ends, a running VR distribution is told in a message
// box, otherwise the controller saves (control command 14 with 58). Rename
// and delete go to the drive's own requests, each after a visitor session
// for the entry's path without its root folder.
#pragma once

#include <map>
#include <string>

#include "resource/handler/cloud_resource_handler.h"

class CCSDirectoryModel;

// The session path of a drive path: a leading "/" dropped, then the first
// component too while another "/" follows ("/root/a/b.zip" -> "/a/b.zip", "/b.zip" -> "b.zip").
std::wstring StripRootFolder(const std::wstring& path);

class CCloudCRHandler : public CCloudResourceHandler {
 public:
  static constexpr int kKind = 114;
  static constexpr int kDownloadButton = 4;
  static constexpr int kMultimediaCategory = 113;
  static constexpr int kSaveCommand = 58;

  CCloudCRHandler() : CCloudResourceHandler(L"CCloudCRHandler") {}

  // Title, path, thumbnail address and three further texts; the identifier is the path's MD5.
  void ReadFrom(CByteStream& stream) override;
  void WriteTo(CByteStream& stream) const override;
  // The class name and the model's identifier.
  void BuildKey() override;
  void OnButton(DuiLib::TNotifyUI& request) override;
  // 1 renames; any other command deletes.
  void OnMenuCommand(DuiLib::TNotifyUI& notify) override;
  void Rename() override;
  void LoadThumbnail(const std::wstring& text) override;
  void InsertAt(DuiLib::TNotifyUI&) override {}

  const std::wstring& LastDownloadedPath() const { return m_lastDownloaded; }
  // The unpack folder of a downloaded entry: its path up to the last "." (the whole path without one).
  static std::wstring UnpackFolderOf(const std::wstring& archive);

 private:
  enum class EFollowUp { kRename, kDelete };
  CCSDirectoryModel* Entry() const;
  void DownloadEntry();
  void OnEntryDownloaded(CInvokeParamer& parameters);
  void OnEntryUnpacked(int exitCode);
  void HandOverToPresentation();
  void AskSession(EFollowUp followUp);
  bool OnSessionAnswer(void* record);
  void SendWithSession(EFollowUp followUp, const std::wstring& session);
  // The cards hear that the follow-up was refused; the entry stays as it was.
  void TellRefusal(EFollowUp followUp, const std::wstring& message);
  bool OnRenameAnswer(void* record);
  bool OnEntryDeleted(void* record);

  std::wstring m_lastDownloaded;
  std::wstring m_thumbnail;
  std::wstring m_extra[3];
  std::wstring m_newName;
  std::map<uint32_t, EFollowUp> m_sessions;  // session request id -> what follows it
};
