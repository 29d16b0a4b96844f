// The local cards of a question folder the teacher made with the local
// question editor ("main.xml" and the player's files): an ordinary question
// and an interactive one, alike but that the ordinary card waits until the
// question player is ready. A card shows "main.xml.jpg" of its folder, which
// a worker has the browser render first when it is missing; the worker hands
// the picture to the UI thread by message 8026 to the main window (wParam the
// delegate list, lParam a record of 0, 0, the stream holding the path as 8
// bytes, 0). A card that goes is detached from its worker, which then tells
// nobody. Insert puts the folder on the slide as a web control, preview plays
// it on page 3, edit opens the local edit page and upload synchronises the
// local questions with the cloud drive. UI thread only, but the worker.
#pragma once

#include <memory>
#include <string>

#include "resource/card/skin/local_media_items.h"

struct CDownloadResult;
struct SQuestionPictureWork;

inline constexpr unsigned kRunCardCallObjectMessage = 8026;

class CLocalQuestionItemUI : public CLocalPhotoItemUI {
 public:
  CLocalQuestionItemUI() : CLocalQuestionItemUI(true) {}
  ~CLocalQuestionItemUI() override;
  const wchar_t* GetClass() const override { return L"LocalQuestionItemUI"; }
  void DoInit() override;
  // Name, three question texts, folder.
  void SetData(CByteStream& stream) override;
  void OnToolbarButton(int index, DuiLib::TNotifyUI& notify) override;
  void OnItemClick(DuiLib::TNotifyUI&) override {}
  // A question dropped on the slide only notes the insert; nothing goes in.
  void OnDrop() override { SetPendingAction(0, 6, 0); }
  void EditExercises() override;
  void Upload(int32_t viewCode) override;

  void SetPendingAction(int mode, int, int) { m_pendingMode = mode; }
  void RunAction(int index, const std::wstring& folder);
  bool IsRendering() const;
  // The picture the worker had rendered, shown once it is there.
  void OnThumbnailReady(const std::wstring& picture);
  // What a synchronisation answer means: refreshes the two cloud-drive
  // question lists and tells success, or tells the failure.
  static bool OnQuestionsSynced(void* reply);

 protected:
  explicit CLocalQuestionItemUI(bool waitsForPlayer) : m_waitsForPlayer(waitsForPlayer) {}

 private:
  // False, with the notice when the player asks for one, while it is not ready.
  bool PlayerReady() const;

  const bool m_waitsForPlayer;
  std::wstring m_text1, m_text2, m_text3;
  std::wstring m_folderCopy;
  int m_pendingMode = 0;
  std::shared_ptr<SQuestionPictureWork> m_work;
};

class CLocalInteractiveQuestionItemUI : public CLocalQuestionItemUI {
 public:
  CLocalInteractiveQuestionItemUI() : CLocalQuestionItemUI(false) {}
  const wchar_t* GetClass() const override { return L"LocalInteractiveQuestionItemUI"; }
};
