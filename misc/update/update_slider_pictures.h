// The pictures about the new version that the update window slides through:
// the files that Skins\IntroUpdate\List.txt names (one a line, relative to
// that folder), in order, that exist; else Default.png there when it exists;
// else none. A name that would leave the folder is skipped.
#pragma once

#include <string>
#include <vector>

std::vector<std::wstring> ListUpdateSliderPictures(const std::wstring& folder);
