#include "platform/win/debug_output.h"

#include <cstdio>

#include "platform/win/utf8.h"

void OutputDebugStringA(const char* text) {
  if (text != nullptr) {
    std::fputs(text, stderr);
  }
}

void OutputDebugStringW(const wchar_t* text) {
  if (text != nullptr) {
    OutputDebugStringA(orva::win::ToUtf8(text).c_str());
  }
}
