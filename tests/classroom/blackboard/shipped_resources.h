// The run folder's skins, pictures and English texts for the board's windows.
#pragma once

#include <filesystem>

#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "tests/support/program_folder.h"

namespace orva::test {

inline bool UseShippedResources() {
  const std::filesystem::path run = RunFolder();
  DuiLib::CPaintManagerUI::SetResourcePath((run / "").wstring().c_str());
  return DuiLib::CLanguage::Load((run / "language" / "").wstring().c_str(), L"en_US");
}

}  // namespace orva::test
