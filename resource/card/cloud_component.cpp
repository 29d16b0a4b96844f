#include "platform/dui/render_engine.h"
#include "resource/card/card_controls.h"
#include "resource/card/components.h"

using namespace card_controls;

namespace {

constexpr int kRowHeight = 20;
constexpr int kHeadChildPadding = 6;
constexpr int kTagTextSlack = 5;

// The width of a label's text in its font.
int TextWidth(DuiLib::CLabelUI* label) {
  DuiLib::CPaintManagerUI* manager = label->GetManager();
  if (manager == nullptr) return 0;
  return DuiLib::CRenderEngine::GetTextSize(manager->GetPaintDC(), manager, label->GetText(), label->GetFont(),
                                            DuiLib::DT_SINGLELINE)
      .cx;
}

}  // namespace

CCloudComponent::CCloudComponent(ComponentPtr inner, std::wstring caption, bool chapterRow, bool headRow)
    : CWrappingComponent(std::move(inner)), m_caption(std::move(caption)), m_chapterRow(chapterRow),
      m_headRow(headRow) {}

void CCloudComponent::SetHeadTitle(std::wstring title) {
  m_headTitle = std::move(title);
  m_headRow = true;
}

int CCloudComponent::GetHeight() const {
  return CWrappingComponent::GetHeight() + (m_caption.empty() ? 0 : kRowHeight) +
         (m_chapterRow ? 2 * kRowHeight : kRowHeight);
}

void CCloudComponent::Build(DuiLib::CContainerUI* card, IControlDelegate* delegate) {
  DuiLib::CVerticalLayoutUI* column = Column();
  auto* content = new DuiLib::CContainerUI;
  content->SetName(L"content");
  column->Add(content);
  column->Add(NameRow(delegate));
  if (m_chapterRow) column->Add(ChapterRow(delegate));
  if (!m_caption.empty()) column->Add(TagRow());
  card->Add(column);
  BuildInner(content, delegate);
}

DuiLib::CControlUI* CCloudComponent::NameRow(IControlDelegate*) const {
  if (!m_headRow) {
    return Label(L"name", {{L"font", L"140000"}, {L"padding", L"0,4,0,0"}, {L"align", L"center"},
                           {L"valign", L"center"}, {L"endellipsis", L"true"}, {L"textcolor", L"#FF363636"}});
  }
  DuiLib::CHorizontalLayoutUI* row = Row(kRowHeight);
  row->SetChildPadding(kHeadChildPadding);
  DuiLib::CLabelUI* provider =
      Label(m_headTitle.empty() ? L"provider_name" : L"head_title",
            {{L"font", L"140000"}, {L"align", L"center"}, {L"endellipsis", L"true"}, {L"autosize", L"true"},
             {L"autopadding", L"3,0,3,0"}, {L"textcolor", L"#FFFFFFFF"}, {L"bkcolor", L"#FFBC9708"},
             {L"borderround", L"1,1"}});
  if (!m_headTitle.empty()) provider->SetText(m_headTitle.c_str());
  DuiLib::CLabelUI* name = Label(L"name", {{L"font", L"140000"}, {L"align", L"center"}, {L"autosize", L"true"},
                                           {L"endellipsis", L"true"}, {L"textcolor", L"#FF363636"}});
  // The name keeps the room the provider leaves; a provider with no width is hidden.
  provider->OnSize += DuiLib::CDelegate(provider, [provider, name, row](void*) {
    if (provider->GetFixedWidth() <= 0 && provider->IsVisible() && provider->GetText().IsEmpty()) {
      provider->SetVisible(false);
    }
    // A provider sized to its text has no fixed width: the room it takes is its width.
    const int providerWidth = provider->GetFixedWidth() > 0 ? provider->GetFixedWidth()
                              : provider->IsVisible()       ? provider->GetWidth()
                                                            : 0;
    name->SetMaxWidth(row->GetWidth() - 2 * kHeadChildPadding - providerWidth);
    return true;
  });
  row->Add(Spacer());
  row->Add(provider);
  row->Add(name);
  row->Add(Spacer());
  return row;
}

DuiLib::CControlUI* CCloudComponent::ChapterRow(IControlDelegate*) const {
  DuiLib::CHorizontalLayoutUI* row = Row(kRowHeight);
  DuiLib::CLabelUI* icon = Label(L"icon", {{L"bkimage", L"Item\\icon_chapter.png"}, {L"padding", L"0,2,4,2"}});
  icon->SetFixedWidth(12);
  icon->SetFixedHeight(16);
  DuiLib::CButtonUI* chapter =
      Button(L"chapter_info", {{L"align", L"center"}, {L"autosize", L"true"}, {L"endellipsis", L"true"},
                               {L"cursor", L"false"}, {L"hottextcolor", L"#FF8E602A"}, {L"textcolor", L"#FF787878"}});
  row->OnSize += DuiLib::CDelegate(row, [row, icon, chapter](void*) {
    chapter->SetMaxWidth(row->GetWidth() - icon->GetPadding().right - icon->GetFixedWidth());
    return true;
  });
  row->Add(Spacer());
  row->Add(icon);
  row->Add(chapter);
  row->Add(Spacer());
  return row;
}

DuiLib::CControlUI* CCloudComponent::TagRow() const {
  DuiLib::CHorizontalLayoutUI* row = Row(kRowHeight);
  row->SetAttribute(L"padding", L"0,4,0,0");
  row->Add(Spacer());
  DuiLib::CLabelUI* tag = Label(L"tag", {{L"padding", L"0,2,0,2"}, {L"borderround", L"2,2"}, {L"align", L"center"},
                                         {L"endellipsis", L"true"}, {L"textcolor", L"#FFFFFFFF"}});
  row->Add(tag);
  DuiLib::CLabelUI* location = Label(nullptr, {{L"padding", L"8,3,0,3"}, {L"bkimage", L"RightBar\\icon_location.png"}});
  location->SetFixedWidth(11);
  location->SetFixedHeight(14);
  row->Add(location);
  DuiLib::CLabelUI* caption = Label(L"tag_name", {{L"padding", L"6,0,0,0"}, {L"align", L"center"},
                                                  {L"endellipsis", L"true"}, {L"textcolor", L"#FF898989"}});
  caption->SetText(m_caption.c_str());
  row->Add(caption);
  row->Add(Spacer());
  if (const IResourceStyleable* styleable = GetStyleable()) {
    tag->SetBkColor(styleable->GetTitleColor());
    tag->SetText(styleable->GetTypeName().c_str());
  }
  // Text widths are known once the labels are in a window.
  tag->OnInit += DuiLib::CDelegate(tag, [tag, caption](void*) {
    tag->SetFixedWidth(TextWidth(tag) + kTagTextSlack);
    caption->SetFixedWidth(TextWidth(caption));
    return true;
  });
  return row;
}
