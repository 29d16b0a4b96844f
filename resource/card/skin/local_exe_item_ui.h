// The local card of a VR package (".zvvr", a zip holding a VR video or a VR
// program at its top). Either button opens the package on a worker of the
// card's own: the zip helper unpacks it once per content into the program's
// Cache\LocalVR\<name>_<CRC-32 in 8 upper-case hex digits>, through a
// temporary folder renamed when complete, so a failed unpack leaves nothing
// to be reused. The first video, else the first program, of that folder (by
// name, caseless, never through a link) is inserted as a VR object (button 0)
// or opened (button 1). One worker per card at a time; the worker works on
// its own copies and shares only a finished flag, so a card that goes leaves
// it to finish alone. Workers are joined at exit. The rest is UI thread only.
#pragma once

#include <memory>
#include <string>

#include "resource/card/skin/local_media_items.h"

struct SCardWork;

class CLocalExeItemUI : public CLocalMediaItemUI {
 public:
  CLocalExeItemUI();
  ~CLocalExeItemUI() override;
  const wchar_t* GetClass() const override { return L"LocalExeItemUI"; }
  void OnToolbarButton(int index, DuiLib::TNotifyUI& notify) override;
  bool IsOpening() const;

 protected:
  void Insert() override {}

 private:
  int m_index = 0;
  std::shared_ptr<SCardWork> m_work;
};

// Cache\LocalVR\<name>_<CRC> for the package (CRC 00000000 when unreadable).
std::wstring LocalVRFolderOf(const std::wstring& package);
// The text a VR insert carries: medium, package id, product, version, type,
// package name, program name, 0, package path.
std::wstring VRPackageDescriptor(bool video, const std::wstring& medium, const std::wstring& package,
                                 const std::wstring& programName);
