// The design cases on slides open in the design editor, a program of its own
// that registers itself under HKEY_CLASSES_ROOT\homefile ("URL Protocol"
// names its program file). UI thread.
#pragma once

#include <string>

#include "platform/win/win_types.h"

// Starts the registered handler on "HOMEFILE://" + homePath and stops a
// running slide show; false when no handler program is registered.
bool StartHomeFileHandler(const std::wstring& homePath);

// Tells the teacher that the case needs the editor, and opens the editor's
// page (the setting Option/DesignEditorPage) when asked to.
void OfferDesignEditor(HWND owner);
