// The formatting and editing operations of a document: each sends one office
// command to the frame of the document's view, so that it acts on the view's
// selection the way the office's own tool bars do.
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include "unowrap/impl/format_commands.h"
#include "unowrap/impl/office_document.h"
#include "unowrap/uno_helpers.h"

namespace UNO {
void COfficeDocument::Send(const FormatCommand& command) {
  try {
    if (!m_controller || !m_controller->IsValid()) {
      return;
    }
    auto controller = *static_cast<Reference<css::frame::XController>*>(m_controller->GetReference());
    Reference<css::frame::XDispatchProvider> provider(controller->getFrame(), UNO_QUERY);
    if (!provider.is()) {
      return;
    }
    auto url = MakeURL(OUString::createFromAscii(command.url));
    auto dispatch = provider->queryDispatch(url, OUString(), 0);
    if (dispatch.is()) {
      dispatch->dispatch(url, command.arguments);
    }
  } catch (const css::uno::Exception&) {
  }
}

void COfficeDocument::RegisterFormatStateListeners(IFormatStateReceiver* receiver) {
  if (!receiver || !m_frame) {
    return;
  }
  int count = 0;
  const char* const* urls = CFormatCommands::StatusUrls(count);
  for (int i = 0; i < count; ++i) {
    m_frame->AddStatusListener(receiver, ToWide(OUString::createFromAscii(urls[i])).c_str());
  }
}

void COfficeDocument::SetFontHeight(float points) {
  Send(CFormatCommands::FontHeight(points));
}

void COfficeDocument::SetFontName(const wchar_t* family) {
  Send(CFormatCommands::EndFontPreview());
  Send(CFormatCommands::FontName(ToOUString(family)));
}

void COfficeDocument::ApplyFontStyle(int styleId) {
  if (auto command = CFormatCommands::FontStyle(styleId)) {
    Send(*command);
  }
}

void COfficeDocument::SetFontColor(uint32_t color, bool background) {
  Send(CFormatCommands::FontColor(color, background));
}

void COfficeDocument::SetCharacterSpacing(int kind, float points) {
  Send(CFormatCommands::CharacterSpacing(kind, points));
}

void COfficeDocument::Cut(int) {
  Send(CFormatCommands::Clipboard(".uno:Cut"));
}

void COfficeDocument::Copy(int) {
  Send(CFormatCommands::Clipboard(".uno:Copy"));
}

void COfficeDocument::Paste(int) {
  Send(CFormatCommands::Clipboard(".uno:Paste"));
}

void COfficeDocument::FormatPaintbrush(int) {
  Send(CFormatCommands::Paintbrush());
}

void COfficeDocument::DrawShape(int shapeId) {
  if (auto command = CFormatCommands::Shape(shapeId)) {
    Send(*command);
  }
}

void COfficeDocument::ApplyParagraphFormat(int paragraphId) {
  if (auto command = CFormatCommands::Paragraph(paragraphId)) {
    Send(*command);
  }
}

void COfficeDocument::SetTextDirection(bool leftToRight) {
  Send(CFormatCommands::TextDirection(leftToRight));
}

void COfficeDocument::SetBulletsAndNumbering(int kind, uint32_t value) {
  Send(CFormatCommands::Bullets(kind, value));
}

void COfficeDocument::SetLineSpacing(int kind, int value) {
  Send(CFormatCommands::LineSpacing(kind, value));
}

void COfficeDocument::SetParagraphMargin(int marginId, uint32_t value) {
  const char* property = CFormatCommands::ParagraphMarginProperty(marginId);
  if (!property || !m_controller || !m_controller->IsValid()) {
    return;
  }
  try {
    auto controller = *static_cast<Reference<css::frame::XController>*>(m_controller->GetReference());
    Reference<css::view::XSelectionSupplier> supplier(controller, UNO_QUERY);
    if (!supplier.is()) {
      return;
    }
    Any selection = supplier->getSelection();
    Any margin{sal_uInt32(value)};
    Reference<css::text::XTextCursor> cursor(selection, UNO_QUERY);
    if (cursor.is()) {
      Reference<css::beans::XPropertySet>(cursor, UNO_QUERY_THROW)
          ->setPropertyValue(OUString::createFromAscii(property), margin);
      Send(CFormatCommands::SelectObject());
      return;
    }
    Reference<css::drawing::XShapes> shapes(selection, UNO_QUERY);
    for (sal_Int32 i = 0; shapes.is() && i < shapes->getCount(); ++i) {
      Reference<css::text::XText> text(shapes->getByIndex(i), UNO_QUERY);
      if (!text.is()) {
        continue;
      }
      Reference<css::beans::XPropertySet> textCursor(text->createTextCursor(), UNO_QUERY_THROW);
      textCursor->setPropertyValue(OUString::createFromAscii(property), margin);
    }
  } catch (const css::uno::Exception&) {
  }
}

void COfficeDocument::InsertSymbol(const wchar_t* fontName, const wchar_t* characters) {
  Send(CFormatCommands::Symbol(ToOUString(fontName), ToOUString(characters)));
}

void COfficeDocument::InsertTable(int rows, int columns) {
  Send(CFormatCommands::Table(rows, columns));
}

}  // namespace UNO
