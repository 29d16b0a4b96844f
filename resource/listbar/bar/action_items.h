// The action rows inside the sections: search rows route their clicks and
// right clicks to the list bar; upload and import rows answer only a click of
// their inner button, so a click beside it does nothing. The drive's upload
// row names its button apart from the bar's own upload button
// ("btn_kobbin_upload"), which shares the window.
#pragma once

#include "resource/listbar/bar/list_bar_item.h"

class CListBarSearchItem : public CListBarItem {
 public:
  explicit CListBarSearchItem(int code) { kind = code; }
  void OnItemClick(DuiLib::TNotifyUI& msg) override { FireClick(msg); }
  void OnItemRClick(DuiLib::TNotifyUI& msg) override { FireRClick(msg); }
};

class CListBarCloudSearchItem : public CListBarSearchItem {
 public:
  CListBarCloudSearchItem() : CListBarSearchItem(0) {}
};

class CListBarKobbinSearchItem : public CListBarSearchItem {
 public:
  CListBarKobbinSearchItem() : CListBarSearchItem(100) {}
};

class CListBarLocalSearchItem : public CListBarSearchItem {
 public:
  CListBarLocalSearchItem() : CListBarSearchItem(50) {}
};

class CListBarButtonItem : public CListBarItem {
 public:
  CListBarButtonItem(int code, const wchar_t* button) : m_button(button) { kind = code; }
  void DoInit() override;
  void OnItemClick(DuiLib::TNotifyUI&) override {}

 private:
  const wchar_t* m_button;
};

class CListBarKobbinUploadItem : public CListBarButtonItem {
 public:
  CListBarKobbinUploadItem() : CListBarButtonItem(101, L"btn_kobbin_upload_row") {}
};

class CListBarLocalImportItem : public CListBarButtonItem {
 public:
  CListBarLocalImportItem() : CListBarButtonItem(51, L"btn_local_import") {}
};

class CListBarSchoolUploadItem : public CListBarButtonItem {
 public:
  CListBarSchoolUploadItem() : CListBarButtonItem(151, L"btn_school_upload") {}
};
