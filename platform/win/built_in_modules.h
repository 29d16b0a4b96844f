// System modules the program asks for by name ("USER32.DLL" and the like) are
// tables of this layer's own functions: LoadLibrary of such a name gives the
// module's handle and GetProcAddress finds the functions registered under it.
// The layers that implement a function register it the first time they are
// used or linked in; a module is known once it has any function. Names compare
// without regard to case, with or without ".dll".
#pragma once

#include "platform/win/dynamic_library.h"

namespace orva::win {

// A null function removes the entry.
void RegisterBuiltInFunction(const wchar_t* module, const char* name, FARPROC function);
// The handle of a built-in module, or null when no function is registered under that name.
HMODULE BuiltInModule(const wchar_t* name);
bool IsBuiltInModule(HMODULE module);
FARPROC BuiltInFunction(HMODULE module, const char* name);

}  // namespace orva::win
