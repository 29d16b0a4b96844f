// Outside text (a typed keyword, a title from the cloud) inside the markup of
// a label that shows markup ("showhtml", CRenderEngine::DrawHtmlText): every
// "{" doubled, so the text shows as it stands and none of it opens a tag.
#pragma once

#include <string>
#include <string_view>

namespace DuiLib {

class CControlUI;

std::wstring EscapeMarkup(std::wstring_view outside);
// Gives the control the outside text, escaped when the control shows it as
// markup: a label with "showhtml", or a row of a list whose rows show markup.
void SetOutsideText(CControlUI* control, std::wstring_view outside);

}  // namespace DuiLib
