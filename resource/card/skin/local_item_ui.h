// The old-family cards of the teacher's own files: CLocalItemUI adds the
// chapter row under the picture, the taller card, the right-button selection
// (a context menu acts on the card it opened over) and the upload of the file
// to the personal cloud drive.
//
// The upload runs in three requests, each answered on the UI thread: the
// upload address of a new resource, the chunked upload of the file, and the
// resource's metadata; event 1013 tells the metadata's answer with the view
// code. A chain belongs to no card: it carries the card's serial and stops
// (logged) when the card went meanwhile. UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "resource/card/skin/base_item_ui.h"

inline constexpr int32_t kUploadedEvent = 1013;

class CLocalItemUI : public CResourceItemUI {
 public:
  CLocalItemUI();
  ~CLocalItemUI() override;
  const wchar_t* GetClass() const override { return L"LocalItemUI"; }
  void DoInit() override;
  // Content height h; the card h + 50 with the chapter row, h + 25 without.
  void SetImageHeight(int height) override;
  void ForwardEvent(DuiLib::TEventUI event) override;
  void OnDrop() override;
  void Upload(int32_t viewCode) override;

  // An empty text keeps the chapter there is.
  void SetChapter(const std::wstring& chapter);
  void SetChapterRow(bool shown) { m_chapterRow = shown; }
  void SetVR(bool vr) { m_vr = vr; }
  bool IsVR() const { return m_vr; }
  uint64_t Serial() const { return m_serial; }

 protected:
  // The common start of a button: false, with a notice, when the card's file or folder is gone.
  bool FileIsThere() const;
  // The presentation card's metadata names the software it needs.
  virtual bool NeedsPresentationSoftware() const { return false; }

 private:
  const uint64_t m_serial;
  bool m_chapterRow = true;
  bool m_vr = false;
  std::wstring m_chapter;
};

// The card of that serial while it lives, else null.
CLocalItemUI* FindLiveLocalCard(uint64_t serial);
// The title the metadata gets: the first 200 characters of the name.
std::wstring UploadTitle(const std::wstring& name);
