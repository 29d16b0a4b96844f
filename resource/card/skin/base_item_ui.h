// The old family of cards, which the explorer pages build from skin files:
// CBaseItemUI is a picture, a title and a selectable option; CResourceItemUI
// adds the shared toolbar, the selection frame and the drag onto the slide,
// and the hooks every old-family card overrides; CCloudItemUI is the card of
// a cloud resource, which downloads it into the cache with a progress bar
// and asks the content service to delete or rename it.
//
// The list owns its cards. Its tag holds the toolbar of the selected card; a
// card that goes clears it, so the next selection never writes into a gone
// card. UI thread only.
#pragma once

#include <optional>
#include <string>

#include "core/stream/byte_stream.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/vertical_layout_ui.h"
#include "resource/card/card_drag.h"

class CBaseItemUI : public DuiLib::CVerticalLayoutUI {
 public:
  const wchar_t* GetClass() const override { return L"BaseItemUI"; }
  void DoInit() override;

  virtual void OnItemClick(DuiLib::TNotifyUI&) {}
  virtual void SetImageHeight(int height);
  // An empty path keeps the picture there is.
  virtual void SetImage(const std::wstring& path);

  void SetPath(const std::wstring& path) { m_path = path; }
  const std::wstring& GetPath() const { return m_path; }
  // The display title (the toolkit's SetName stays the control's name).
  void SetCardName(const std::wstring& name);
  const std::wstring& GetCardName() const { return m_name; }
  void SetGroup(const std::wstring& group);
  void SetItemLabel(const std::wstring& text, bool visible);

 protected:
  DuiLib::CContainerUI* m_content = nullptr;
  DuiLib::CLabelUI* m_imageLabel = nullptr;
  DuiLib::CLabelUI* m_nameLabel = nullptr;
  DuiLib::CLabelUI* m_itemLabel = nullptr;
  DuiLib::COptionUI* m_item = nullptr;
  std::wstring m_path;
  std::wstring m_name;
  std::wstring m_image;
  std::wstring m_itemLabelText;
  bool m_itemLabelVisible = false;
  std::wstring m_group;
};

class IItemContainer {
 public:
  virtual ~IItemContainer() = default;
  // Whether the explorer selects the first card of a new list by itself.
  virtual bool IsAutoSelected() const = 0;
};

class CResourceItemUI : public CBaseItemUI, public IItemContainer {
 public:
  ~CResourceItemUI() override;
  const wchar_t* GetClass() const override { return L"ResourceItemUI"; }
  void DoInit() override;
  bool IsAutoSelected() const override { return false; }

  virtual void SetData(CByteStream& stream);
  virtual void Upload(int32_t /*viewCode*/) {}
  virtual void Delete(int32_t /*listKind*/) {}
  virtual void Rename(std::wstring /*title*/) {}
  virtual void EditExercises() {}
  virtual std::optional<std::wstring> GetButtonText(int index) const;
  virtual void OnToolbarButton(int /*index*/, DuiLib::TNotifyUI&) {}
  virtual void ForwardEvent(DuiLib::TEventUI event);
  virtual void OnNotify(DuiLib::TNotifyUI& notify);
  virtual void OnDragEvent(DuiLib::TEventUI& event);
  virtual void OnDrop() {}

  void SetHasIcon(bool on) { m_hasIcon = on; }
  void SetHideFirstButton(bool on) { m_hideFirstButton = on; }
  void SetToolbarShown(bool on) { m_toolbarShown = on; }
  void SetDragEnabled(bool on) { m_dragEnabled = on; }
  DuiLib::CControlUI* Toolbar() const { return m_toolbar; }
  POINT DropPoint() const { return m_dropPoint; }
  // The drop point once, as an insert position: (-1, -1) when the card was not dropped.
  POINT TakeDropPoint();

 protected:
  DuiLib::CControlUI* m_toolbarRoot = nullptr;
  DuiLib::CContainerUI* m_toolbar = nullptr;
  DuiLib::CContainerUI* m_empty = nullptr;
  DuiLib::CControlUI* m_first = nullptr;
  DuiLib::CControlUI* m_second = nullptr;

 private:
  bool OnControlNotify(void* notify);
  bool OnControlEvent(void* event);

  bool m_hasIcon = false;
  bool m_hideFirstButton = false;
  bool m_toolbarShown = true;
  bool m_dragEnabled = true;
  POINT m_dropPoint{-1, -1};
  CCardDrag m_drag;
};
