// One tile of the blackboard's template list: its picture on the option
// button `template_item`, its title on the label `title`, and the template's
// tile layout that the board gives a page's background when the tile is
// chosen. Pointing at or pressing the title acts on the button.
#pragma once

#include <string>

#include "classroom/blackboard/template_catalogue.h"
#include "platform/dui/container_ui.h"

namespace DuiLib {
class CDialogBuilder;
class CPaintManagerUI;
class IDialogBuilderCallback;
}  // namespace DuiLib

class CTemplateItemUI : public DuiLib::CContainerUI {
 public:
  static constexpr const wchar_t* kSkinFile = L"ScreenTool\\TemplateItemStyle.xml";
  static constexpr const wchar_t* kClassName = L"TemplateItem";

  const wchar_t* GetClass() const override { return L"TemplateItemUI"; }
  void* GetInterface(const wchar_t* name) override;
  void Init() override;

  // The icon's hot and selected look from "<name>_hot.png", its normal look
  // from "<name>_normal.png", both under ScreenTool\blackboard.
  void SetTemplateImage(const std::wstring& name);
  // The catalogue's values: layout, picture and title.
  void SetTemplate(const STemplateEntry& entry);

  DuiLib::CControlUI* TitleLabel() {
    FindParts();
    return m_title;
  }
  DuiLib::CControlUI* Button() {
    FindParts();
    return m_button;
  }

  std::wstring res;
  int row = 0;
  int col = 0;
  int paddingLeft = 0;
  int paddingTop = 0;
  int paddingRight = 0;
  int paddingBottom = 0;
  int childPaddingX = 0;
  int childPaddingY = 0;

 private:
  // The parts, looked up once each: the board fills a tile before it is
  // added to the list, and the list's adding initialises it.
  void FindParts();
  bool PassToButton(void* event);

  DuiLib::CControlUI* m_title = nullptr;
  DuiLib::CControlUI* m_button = nullptr;
  bool m_passing = false;
};

// Builds tiles from the item skin for the board's callback, keeping the
// parsed markup after the first; the button carries its tile as tag. A null
// callback makes only the tile's own class. Null
// when the skin is missing or makes no template item.
CTemplateItemUI* BuildTemplateItem(DuiLib::CDialogBuilder& builder, DuiLib::IDialogBuilderCallback* callback,
                                   DuiLib::CPaintManagerUI* manager, const STemplateEntry& entry);
