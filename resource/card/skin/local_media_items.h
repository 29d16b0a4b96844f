// The local cards of one file each: a picture, a video, a Flash file and an
// audio file. Button 0 ("btn1") puts the file into the current slide, button
// 1 ("btn2") opens it with the shell or, for a picture, previews the picture
// group. Pictures larger than 1000 pixels on a side show a 300 x 200 JPEG
// thumbnail named by the file's CRC-32 in the private temporary folder, made
// on the thumbnail queue once for every card and run that shows the same
// content; the card shows it when it comes. UI thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/dui/delegate.h"
#include "resource/card/skin/local_item_ui.h"

// A local card's picture, height, icon and second caption.
struct SLocalKind {
  const wchar_t* picture;  // empty: the card's own
  int imageHeight;
  const wchar_t* icon;
  int secondButtonText;
};

class CLocalMediaItemUI : public CLocalItemUI {
 public:
  explicit CLocalMediaItemUI(const SLocalKind& kind) : m_kind(kind) {}
  void DoInit() override;
  std::optional<std::wstring> GetButtonText(int index) const override;
  void OnToolbarButton(int index, DuiLib::TNotifyUI& notify) override;
  void OnItemClick(DuiLib::TNotifyUI& notify) override;

 protected:
  virtual void Insert() = 0;
  virtual void OnSecondButton();

 private:
  const SLocalKind& m_kind;
};

class CLocalPhotoItemUI : public CLocalMediaItemUI {
 public:
  CLocalPhotoItemUI();
  const wchar_t* GetClass() const override { return L"LocalPhotoItemUI"; }
  void DoInit() override;
  void OnItemClick(DuiLib::TNotifyUI& notify) override;
  DuiLib::CEventSource OnItemClicked;

 protected:
  void Insert() override;
  void OnSecondButton() override;
};

class CLocalVideoItemUI : public CLocalMediaItemUI {
 public:
  CLocalVideoItemUI();
  const wchar_t* GetClass() const override { return L"LocalVideoItemUI"; }
  void OnToolbarButton(int index, DuiLib::TNotifyUI& notify) override;

 protected:
  void Insert() override;
};

class CLocalFlashItemUI : public CLocalMediaItemUI {
 public:
  CLocalFlashItemUI();
  const wchar_t* GetClass() const override { return L"LocalFlashItemUI"; }

 protected:
  void Insert() override;
};

class CLocalMusicItemUI : public CLocalMediaItemUI {
 public:
  CLocalMusicItemUI();
  const wchar_t* GetClass() const override { return L"LocalMusicItemUI"; }

 protected:
  void Insert() override;
};

// Where the shared thumbnail of a local picture lies: empty for a picture of at
// most 1000 x 1000 pixels, which shows itself; none for an unreadable one.
std::optional<std::wstring> LocalThumbnailPath(const std::wstring& path);
