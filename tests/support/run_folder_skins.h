// Windows in tests read the skins, rendered images and language tables the
// build put into the run folder, as the program reads its own folder's.
// Header-only, for tests that link the toolkit.
#pragma once

#include <string>

#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "tests/support/program_folder.h"

namespace orva::test {

// False when the language's table cannot be read.
inline bool UseRunFolderSkins(const wchar_t* language) {
  const std::wstring run = RunFolder().wstring() + L"/";
  DuiLib::CPaintManagerUI::SetResourcePath(run.c_str());
  return DuiLib::CLanguage::Load((run + L"language/").c_str(), language);
}

}  // namespace orva::test
