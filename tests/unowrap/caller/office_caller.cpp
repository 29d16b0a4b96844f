// A caller of the office library that ends without Shutdown, as a program that
// crashes or forgets to may: it loads the library by name at run time, as the
// main program does, starts an office of its own, opens one presentation (made
// and saved first when there is none) and says so on its standard output, and
// then returns from main once its standard input ends ("return"), or waits
// until it is killed ("wait").
//
//   unowrap-caller <library> <presentation> return|wait
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "unowrap/uno_application.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <library> <presentation> return|wait\n", argv[0]);
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  auto entry = library ? reinterpret_cast<UNO::IUNOApplication* (*)()>(dlsym(library, "GetUNOApplication")) : nullptr;
  if (!entry) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
    return 2;
  }
  UNO::IUNOApplication* application = entry();
  if (!application->Initialize(true, nullptr)) {
    std::puts("no office");
    return 1;
  }
  UNO::IUNODocuments* documents = application->GetDocuments();
  std::wstring path = std::filesystem::path(argv[2]).wstring();
  if (!std::filesystem::exists(argv[2])) {
    UNO::IUNODocument* made = documents->NewDocument(0);
    if (made) {
      made->SaveAs(UNO::kImpressFilter, path.c_str(), false);
      documents->CloseDocument(made);
    }
  }
  bool opened = documents->OpenDocumentEx(0, path.c_str()) != nullptr;
  std::puts(opened ? "opened" : "not opened");
  std::fflush(stdout);
  if (std::strcmp(argv[3], "wait") == 0) {
    for (;;) {
      pause();
    }
  }
  while (std::getchar() != EOF) {
  }
  return opened ? 0 : 1;
}
