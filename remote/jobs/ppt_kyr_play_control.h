// The classroom play's controller: one process-wide object, made on first
// use. The frame makes it right after it shows the loading shade for the
// classroom play window; it keeps one text, which nothing reads or writes
// afterwards, and goes at process exit with the other singletons.
#pragma once

#include <string>

class CPPTKYRPlayControl {
 public:
  static CPPTKYRPlayControl* GetInstance();

 private:
  std::wstring m_text;
};
