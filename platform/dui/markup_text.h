// Outside text (a typed keyword, a title from the cloud) inside the markup of
// a label that shows markup ("showhtml", CRenderEngine::DrawHtmlText): every
// "{" doubled, so the text shows as it stands and none of it opens a tag.
#pragma once

#include <string>
#include <string_view>

namespace DuiLib {

std::wstring EscapeMarkup(std::wstring_view outside);

}  // namespace DuiLib
