// What every office-suite controller of the process shares: the library's
// application object, the document the program made or opened, and the show's
// document. Read and written only under the controller call lock
// (g_csPPTController), which the office's own callback threads take too.
#pragma once

#include <string>
#include <vector>

#include "platform/win/win_types.h"
#include "unowrap/uno_application.h"

struct SOfficeState {
  HMODULE library = nullptr;
  UNO::IUNOApplication* application = nullptr;
  std::wstring currentDocumentKey;
  UNO::IUNOUIDocument* playingDocument = nullptr;
  bool officeProcessStarted = false;
  bool closingByProgram = false;
  std::vector<bool> hiddenSlides;
  int showSlideOffset = 0;
  HWND mainWindow = nullptr;
  // Set once a controller attached the office; later controllers skip start-up.
  bool hostStarted = false;
  bool hostStarting = false;
};

SOfficeState& OfficeState();
