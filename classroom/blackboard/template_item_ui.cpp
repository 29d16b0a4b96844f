/*
 * Builds list tiles from skin markup and fills them from catalogue entries. BuildTemplateItem
 * creates the control tree, finds the tile in it, applies the entry and tags the button with the
 * tile; Init links the title's events to the button. SetTemplate may run before Init, so both go
 * through FindParts, which searches only for parts still missing.
 */
#include "classroom/blackboard/template_item_ui.h"

#include <cwchar>

#include "core/log/log.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/paint_manager_ui.h"

namespace {

constexpr const wchar_t* kImageFolder = L"ScreenTool\\blackboard";

std::wstring IconImage(const std::wstring& name, const wchar_t* look) {
  return std::wstring(kImageFolder) + L"\\" + name + look;
}

// Tiles built without the board's own callback still know their class.
struct STileCallback : DuiLib::IDialogBuilderCallback {
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override {
    return std::wcscmp(className, CTemplateItemUI::kClassName) == 0 ? new CTemplateItemUI : nullptr;
  }
};

}  // namespace

void* CTemplateItemUI::GetInterface(const wchar_t* name) {
  // The pointer leaves as void*, so it has to be converted from exactly this class:
  // BuildTemplateItem casts it straight back to CTemplateItemUI.
  if (name != nullptr && std::wcscmp(name, kClassName) == 0) return this;
  return CContainerUI::GetInterface(name);
}

void CTemplateItemUI::Init() {
  CContainerUI::Init();
  FindParts();
  // m_passing keeps a repeated Init from adding the delegate twice, which would hand the button
  // each title event two times.
  if (m_title == nullptr || m_button == nullptr || m_passing) return;
  m_title->OnEvent += DuiLib::MakeDelegate(this, &CTemplateItemUI::PassToButton);
  m_passing = true;
}

void CTemplateItemUI::FindParts() {
  if (m_title == nullptr) m_title = FindSubControl(L"title");
  if (m_button == nullptr) m_button = FindSubControl(L"template_item");
}

bool CTemplateItemUI::PassToButton(void* event) {
  if (m_button != nullptr && event != nullptr) m_button->DoEvent(*static_cast<DuiLib::TEventUI*>(event));
  return true;
}

void CTemplateItemUI::SetTemplateImage(const std::wstring& name) {
  FindParts();
  // An empty name leaves the button's images as they are. For the name "grid" the normal look
  // becomes ScreenTool\blackboard\grid_normal.png.
  if (name.empty() || m_button == nullptr) return;
  const std::wstring hot = IconImage(name, L"_hot.png");
  m_button->SetAttribute(L"hotimage", hot.c_str());
  m_button->SetAttribute(L"selectedimage", hot.c_str());
  m_button->SetAttribute(L"normalimage", IconImage(name, L"_normal.png").c_str());
}

void CTemplateItemUI::SetTemplate(const STemplateEntry& entry) {
  paddingLeft = entry.marginLeft;
  paddingTop = entry.marginTop;
  paddingRight = entry.marginRight;
  paddingBottom = entry.marginBottom;
  childPaddingX = entry.gapX;
  childPaddingY = entry.gapY;
  SetTemplateImage(entry.icon);
  FindParts();
  if (m_title != nullptr && !entry.name.empty()) {
    m_title->SetText(entry.name.c_str());
    m_title->SetToolTip(entry.name.c_str());
  }
  res = entry.res;
  row = entry.rows;
  col = entry.columns;
}

CTemplateItemUI* BuildTemplateItem(DuiLib::CDialogBuilder& builder, DuiLib::IDialogBuilderCallback* callback,
                                   DuiLib::CPaintManagerUI* manager, const STemplateEntry& entry) {
  static STileCallback tiles;
  if (callback == nullptr) callback = &tiles;
  // The first call loads the skin file and later ones reuse the markup the builder holds, so a
  // builder passed here must not be loaded with another skin.
  DuiLib::CControlUI* tree = builder.IsLoaded() ? builder.Create(callback, manager)
                                                : builder.Create(CTemplateItemUI::kSkinFile, nullptr, callback, manager);
  auto* item = tree != nullptr ? static_cast<CTemplateItemUI*>(tree->GetInterface(CTemplateItemUI::kClassName)) : nullptr;
  if (item == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s makes no template item", CTemplateItemUI::kSkinFile);
    // A tree may have been built whose root is no tile; nobody else holds it yet, so it is freed
    // here. Deleting null does nothing.
    delete tree;
    return nullptr;
  }
  item->SetTemplate(entry);
  // The tag is a bare address without ownership, valid only as long as the tile lives.
  if (item->Button() != nullptr) item->Button()->SetTag(reinterpret_cast<UINT_PTR>(item));
  return item;
}
