// The windows under test read the run folder's skins, rendered images and
// language tables, as the program reads its own folder's.
#pragma once

#include <string>

#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "tests/support/program_folder.h"

namespace orva::test {

// False when the language table cannot be read.
inline bool UseTheRunFoldersSkins(const wchar_t* language = L"en_US") {
  const std::wstring run = RunFolder().wstring() + L"/";
  DuiLib::CPaintManagerUI::SetResourcePath(run.c_str());
  return DuiLib::CLanguage::Load((run + L"language/").c_str(), language);
}

}  // namespace orva::test
