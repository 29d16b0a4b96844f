/*
 * Carries the Windows module calls out with dlopen, dlsym, dlinfo and dlclose. LoadLibraryEx tries
 * the built-in modules first, then turns the name into a file and loads it through
 * CLoadedLibraries; the handle it returns is the one dlopen gave. Later calls check a handle
 * against that table before the loader sees it, while GetProcAddress and FreeLibrary deal with
 * built-in modules ahead of the table.
 */
#include "platform/win/dynamic_library.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <map>
#include <mutex>
#include <string>

#include "platform/win/built_in_modules.h"
#include "platform/win/last_error.h"
#include "platform/win/native_path.h"
#include "platform/win/utf8.h"

namespace orva::win {

namespace {

std::filesystem::path LibraryFile(const wchar_t* fileName) {
  std::filesystem::path file = NativePath(fileName);
  std::wstring extension = file.extension().wstring();
  // Only this copy of the extension is lowered. The stem keeps its case, as file names here
  // usually differ by case: "Foo.DLL" gives "libFoo.so".
  std::transform(extension.begin(), extension.end(), extension.begin(), [](wchar_t c) { return std::towlower(c); });
  if (extension == L".dll") {
    file.replace_filename("lib" + file.stem().string() + ".so");
  }
  // The result has a folder part in either case, so dlopen opens that very file and does not go
  // through its own search path.
  return file.has_parent_path() ? file : ExecutableFolder() / file;
}

// The libraries loaded here with their load counts, so that an unknown or
// already freed module fails instead of reaching the loader. The table stays for
// the whole life of the process: singletons that end at exit free their libraries
// into it, after the static objects of this file would have gone.
class CLoadedLibraries {
 public:
  static CLoadedLibraries& GetInstance() {
    static CLoadedLibraries* libraries = new CLoadedLibraries;
    return *libraries;
  }
  HMODULE Load(const std::filesystem::path& file) {
    std::lock_guard lock(m_lock);
    // RTLD_NOW makes a library with unresolved symbols fail here and not at some later call;
    // RTLD_LOCAL keeps its symbols from serving libraries loaded after it.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      return nullptr;
    }
    // dlopen gives the same handle for a library already loaded, so a second load raises its count
    // to 2.
    ++m_counts[library];
    return static_cast<HMODULE>(library);
  }
  bool Knows(HMODULE module) {
    std::lock_guard lock(m_lock);
    return m_counts.contains(module);
  }
  bool Free(HMODULE module) {
    std::lock_guard lock(m_lock);
    auto found = m_counts.find(module);
    if (found == m_counts.end()) {
      return false;
    }
    if (--found->second == 0) {
      m_counts.erase(found);
    }
    // Runs for each counted load, since the loader keeps a count of its own. After two loads, two
    // calls succeed and a third finds no entry.
    dlclose(module);
    return true;
  }

 private:
  std::mutex m_lock;
  std::map<void*, int> m_counts;
};

}  // namespace

}  // namespace orva::win

using orva::win::CLoadedLibraries;

HMODULE LoadLibrary(const wchar_t* fileName) { return LoadLibraryEx(fileName, nullptr, 0); }

HMODULE LoadLibraryEx(const wchar_t* fileName, HANDLE, DWORD) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (HMODULE builtIn = orva::win::BuiltInModule(fileName)) {
    return builtIn;
  }
  std::filesystem::path file = orva::win::LibraryFile(fileName);
  std::error_code error;
  // Checked ahead of the load so that a missing file and a file the loader refuses get different
  // error codes.
  if (!std::filesystem::is_regular_file(file, error)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  HMODULE module = CLoadedLibraries::GetInstance().Load(file);
  if (!module) {
    SetLastError(ERROR_BAD_EXE_FORMAT);
  }
  return module;
}

FARPROC GetProcAddress(HMODULE module, const char* procName) {
  if (orva::win::IsBuiltInModule(module)) {
    FARPROC function = orva::win::BuiltInFunction(module, procName);
    if (!function) {
      SetLastError(ERROR_PROC_NOT_FOUND);
    }
    return function;
  }
  // A null handle must not reach dlsym, which would take it as a request to search the program's
  // global symbols.
  if (!module || !CLoadedLibraries::GetInstance().Knows(module)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* symbol = procName ? dlsym(module, procName) : nullptr;
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  if (orva::win::IsBuiltInModule(module)) {
    return TRUE;  // built into the program: nothing to unload
  }
  if (!CLoadedLibraries::GetInstance().Free(module)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

DWORD GetModuleFileName(HMODULE module, wchar_t* fileName, DWORD size) {
  std::filesystem::path path;
  if (!module) {
    path = orva::win::ExecutablePath();
  } else {
    link_map* map = nullptr;
    if (!CLoadedLibraries::GetInstance().Knows(module) || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return 0;
    }
    path = map->l_name;
  }
  std::wstring text = orva::win::FromUtf8(path.string());
  if (!fileName || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // With size 10, a text of 9 characters fits and returns 9. One of 25 is cut to 9 characters and
  // returns 10, so a result equal to size means a cut.
  size_t copied = std::min<size_t>(text.size(), size - 1);
  std::wmemcpy(fileName, text.c_str(), copied);
  fileName[copied] = L'\0';
  if (copied < text.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  return static_cast<DWORD>(copied);
}
