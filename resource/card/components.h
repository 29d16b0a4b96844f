// The components of the card chains (component.h tells the idea). The cloud,
// item, mask and toolbar components build their controls in code; the
// shadow, VR-mask, screen-thumbnail and the download-manager components load
// one skin each, read once per process and reused.
#pragma once

#include "platform/dui/option_ui.h"
#include "platform/dui/dialog_builder.h"
#include "resource/card/component.h"
#include "resource/card/resource_styleable.h"

// The selection option of a card: its OnSelected fires on every Selected,
// also when the option already was selected.
class CItemOptionUI : public DuiLib::COptionUI {
 public:
  const wchar_t* GetClass() const override { return L"ItemOptionUI"; }
  void Selected(bool selected, bool notify = true) override;
  DuiLib::CEventSource OnSelected;
};

// The builder callback of the component skins: "GifAnim" and "ItemOption".
class CComponentCallback : public DuiLib::IDialogBuilderCallback {
 public:
  static CComponentCallback& Get();
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
};

// A component around an inner one.
class CWrappingComponent : public IComponent {
 public:
  explicit CWrappingComponent(ComponentPtr inner) : m_inner(std::move(inner)) {}
  std::wstring GetName() const override { return m_inner ? m_inner->GetName() : std::wstring(); }
  int GetHeight() const override { return m_inner ? m_inner->GetHeight() : 0; }
  const IResourceStyleable* GetStyleable() const override { return m_inner ? m_inner->GetStyleable() : nullptr; }

 protected:
  void BuildInner(DuiLib::CContainerUI* container, IControlDelegate* delegate) const {
    if (m_inner && container != nullptr) m_inner->Build(container, delegate);
  }
  const IComponent* Inner() const { return m_inner.get(); }

 private:
  ComponentPtr m_inner;
};

class CCloudComponent : public CWrappingComponent {
 public:
  CCloudComponent(ComponentPtr inner, std::wstring caption, bool chapterRow, bool headRow);
  void SetHeadTitle(std::wstring title);
  void Build(DuiLib::CContainerUI* card, IControlDelegate* delegate) override;
  std::wstring GetName() const override { return L"Cloud" + CWrappingComponent::GetName(); }
  int GetHeight() const override;

 private:
  DuiLib::CControlUI* NameRow(IControlDelegate* delegate) const;
  DuiLib::CControlUI* ChapterRow(IControlDelegate* delegate) const;
  DuiLib::CControlUI* TagRow() const;

  std::wstring m_caption;
  std::wstring m_headTitle;
  bool m_chapterRow;
  bool m_headRow;
};

class CItemComponent : public CWrappingComponent {
 public:
  CItemComponent(ComponentPtr inner, bool borderOption, const IResourceStyleable* fallback = nullptr)
      : CWrappingComponent(std::move(inner)), m_fallback(fallback), m_borderOption(borderOption) {}
  void Build(DuiLib::CContainerUI* content, IControlDelegate* delegate) override;
  std::wstring GetName() const override { return L"Item" + CWrappingComponent::GetName(); }
  const IResourceStyleable* GetStyleable() const override;

 private:
  const IResourceStyleable* m_fallback;
  bool m_borderOption;
};

class CMaskComponent : public CWrappingComponent {
 public:
  explicit CMaskComponent(ComponentPtr inner, const IResourceStyleable* fallback = nullptr)
      : CWrappingComponent(std::move(inner)), m_fallback(fallback) {}
  void Build(DuiLib::CContainerUI* content, IControlDelegate* delegate) override;
  std::wstring GetName() const override { return L"Mask" + CWrappingComponent::GetName(); }
  const IResourceStyleable* GetStyleable() const override;

 private:
  const IResourceStyleable* m_fallback;
};

struct SToolbarFlags {
  bool vrButtons = false;
  bool downloadedBadge = false;
  bool vipBadge = false;
  bool toolbarRow = false;
  bool salesBadge = false;
  bool skipFirstButton = false;
};

class CToolbarComponent : public IComponent {
 public:
  CToolbarComponent(const IResourceStyleable* styleable, SToolbarFlags flags) : m_styleable(styleable), m_flags(flags) {}
  void Build(DuiLib::CContainerUI* content, IControlDelegate* delegate) override;
  std::wstring GetName() const override;
  int GetHeight() const override;
  const IResourceStyleable* GetStyleable() const override { return m_styleable; }

 private:
  DuiLib::CControlUI* Empty(IControlDelegate* delegate) const;
  DuiLib::CControlUI* Toolbar(IControlDelegate* delegate) const;

  const IResourceStyleable* m_styleable;
  SToolbarFlags m_flags;
};

// Loads its skin into the container, then builds the inner component into
// the skin's container of that name (or the container itself).
class CSkinComponent : public CWrappingComponent {
 public:
  CSkinComponent(ComponentPtr inner, const wchar_t* skin, const wchar_t* innerHost)
      : CWrappingComponent(std::move(inner)), m_skin(skin), m_innerHost(innerHost) {}
  void Build(DuiLib::CContainerUI* container, IControlDelegate* delegate) override;

 protected:
  // The tree of the skin, added to the container; null when it cannot be read.
  DuiLib::CControlUI* AddSkin(DuiLib::CContainerUI* container) const;
  // Wires the skin's controls to the card once the inner component is built inside the tree.
  virtual void Wire(DuiLib::CControlUI* /*tree*/, IControlDelegate* /*delegate*/) const {}

 private:
  const wchar_t* m_skin;
  const wchar_t* m_innerHost;
};

class CShadowComponent : public CSkinComponent {
 public:
  explicit CShadowComponent(ComponentPtr inner)
      : CSkinComponent(std::move(inner), L"Item\\ShadowComponent.xml", L"shadow_content") {}
  int GetHeight() const override { return CSkinComponent::GetHeight() + 20; }

 protected:
  void Wire(DuiLib::CControlUI* tree, IControlDelegate* delegate) const override;
};

class CVRMaskComponent : public CSkinComponent {
 public:
  explicit CVRMaskComponent(ComponentPtr inner) : CSkinComponent(std::move(inner), L"Item\\VRMaskComponent.xml", nullptr) {}
};

class CScreenThumbnailComponent : public CSkinComponent {
 public:
  explicit CScreenThumbnailComponent(ComponentPtr inner)
      : CSkinComponent(std::move(inner), L"Item\\ScreenThumbnailCompont.xml", L"content") {}
};

class CDownloadComponent : public CSkinComponent {
 public:
  explicit CDownloadComponent(ComponentPtr inner)
      : CSkinComponent(std::move(inner), L"Item\\Download\\DownloadComponent.xml", L"download_row") {}
  std::wstring GetName() const override { return L"Download" + CSkinComponent::GetName(); }
  int GetHeight() const override { return CSkinComponent::GetHeight() + 60; }
};

class CProgressComponent : public CWrappingComponent {
 public:
  explicit CProgressComponent(ComponentPtr inner) : CWrappingComponent(std::move(inner)) {}
  void Build(DuiLib::CContainerUI* card, IControlDelegate* delegate) override;
  std::wstring GetName() const override { return L"Progress" + CWrappingComponent::GetName(); }
};

class CDownloadToolBarComponent : public IComponent {
 public:
  explicit CDownloadToolBarComponent(bool transferButtons) : m_transferButtons(transferButtons) {}
  void Build(DuiLib::CContainerUI* card, IControlDelegate* delegate) override;
  std::wstring GetName() const override { return L"Toolbar"; }
  int GetHeight() const override { return 0; }
  const IResourceStyleable* GetStyleable() const override { return nullptr; }

 private:
  bool m_transferButtons;
};

// Where the progress tip goes over a bar filled up to fillRight: centred on
// the fill end but inside the bar, 5 pixels above it.
RECT ProgressTipRect(const RECT& bar, LONG fillRight, SIZE tip);
