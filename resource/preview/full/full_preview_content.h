// What the full-screen twins of the previews share: each builds its own
// content from its skin (again from the parsed markup once another twin's
// content replaced it) into the one full preview window, marks it with its
// content tag, takes over the window's previous, next and Escape so that only
// the twin that filled the window last hears them, shows the window over the
// monitor without its browser, and closes by emptying its picture and hiding
// the window. The small preview that opened a twin stays the owner of the
// pages; the twin shows what it is handed.
//
// One instance per twin for the process; the content belongs to the window.
// UI thread only.
#pragma once

#include <string>

#include "platform/dui/dialog_builder.h"
#include "platform/dui/ui_defs.h"

namespace DuiLib {
class CContainerUI;
class CPaintManagerUI;
}  // namespace DuiLib
class CFullPreviewWindow;

class CFullPreviewContent : public DuiLib::INotifyUI, public DuiLib::IDialogBuilderCallback {
 public:
  // Fills the window with this twin's content unless it already holds it, and shows it.
  void Show();
  // The close button's and Escape's way out.
  void OnCloseClick();
  bool HasContent() const { return m_root != nullptr; }
  // Whether the window shows and holds this twin's content.
  bool IsOnShow() const;
  const std::wstring& ImagePath() const { return m_imagePath; }
  // The picture control's rectangle in the window.
  RECT PictureRect() const;

  void ShowLoading();
  void ShowPreview();

  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;
  void Notify(DuiLib::TNotifyUI& msg) override;

 protected:
  CFullPreviewContent(int contentTag, const wchar_t* skin, const wchar_t* who);
  virtual ~CFullPreviewContent() = default;

  CFullPreviewWindow& Window() const { return m_window; }
  DuiLib::CPaintManagerUI& Manager() const;
  DuiLib::CContainerUI* Root() const { return m_root; }
  SIZE RootSize() const;
  DuiLib::CControlUI* Find(const wchar_t* name) const;
  // The picture control, emptied on closing, and the row holding it.
  DuiLib::CControlUI* Picture() const { return m_picture; }
  DuiLib::CControlUI* PictureParent() const { return m_pictureParent; }
  // shown at the kept picture's size fitted into the content, centred by the skin.
  void ShowFitted(const std::wstring& shown, SIZE fitted);

  // Keeps path; true when the content has a size to fit it into, else the
  // picture waits for the first size event.
  bool KeepPicture(const std::wstring& path);
  // Fits the kept picture into the content's size.
  virtual void FitPicture() = 0;

  // After the content was built: the twin's own controls and bindings.
  virtual void OnBuilt() {}
  // After Escape's, and the close button's, common part.
  virtual void BeforeClose() {}
  virtual void AfterClose() {}
  // The keys and the arrows.
  virtual bool OnPrevious(void*) = 0;
  virtual bool OnNext(void*) = 0;
  // Every showing, built now or before.
  virtual void OnShown() {}
  virtual void OnRootDestroyed() {}
  // A notification of this twin's content other than the clicks of close, previous and next.
  virtual void OnNotify(DuiLib::TNotifyUI&) {}

 private:
  bool Build();
  bool OnContentSize(void*);
  bool OnRootDestroy(void*);
  bool OnEscape(void*);

  CFullPreviewWindow& m_window;
  const int m_contentTag;
  const wchar_t* m_skin;
  const wchar_t* m_who;
  DuiLib::CDialogBuilder m_builder;
  DuiLib::CContainerUI* m_root = nullptr;
  DuiLib::CControlUI* m_picture = nullptr;
  DuiLib::CControlUI* m_pictureParent = nullptr;
  DuiLib::CControlUI* m_loading = nullptr;
  DuiLib::CControlUI* m_pictureLayer = nullptr;
  std::wstring m_imagePath;
  bool m_pending = false;
};
