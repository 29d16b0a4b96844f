// The search among the teacher's own files: the files she imported into the
// side panel, as the list bar's catalogue keeps them by category. A file is
// found when every word typed appears in its title or its file name, letter
// case aside; a file gone from the disk since it came in is not offered.
// The results keep the catalogue's categories and its order. UI thread only.
#pragma once

#include <string>

#include "app/settings/local_resource_entry.h"
#include "resource/explorer/group_explorer_ui.h"

LocalSearchResults FindLocalFiles(const LocalFileMap& catalogue, const std::wstring& keyword);

// Hands the keyword's local results to the group explorer and tells it they are in (event 1027).
void PublishLocalSearchResults(const std::wstring& keyword);
