#include "net/zv_pptdb.h"

#include <mutex>

#include <json/json.h>

#include "app/settings/app_settings.h"
#include "core/hash/md5.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/win/dynamic_library.h"

namespace {

using OpenFunction = int32_t (*)(const char*);
using InsertFunction = uint32_t (*)(int32_t, const char*);
using FindFunction = char* (*)(int32_t, const char*);
using FreeFunction = void (*)(char*);
using CloseFunction = int32_t (*)(int32_t);

std::mutex g_libraryLock;
HMODULE g_library = nullptr;

template <typename Function>
Function Export(const char* name) {
  std::lock_guard lock(g_libraryLock);
  return g_library == nullptr ? nullptr : reinterpret_cast<Function>(GetProcAddress(g_library, name));
}

std::string Styled(const Json::Value& value) {
  Json::StyledWriter writer;
  return writer.write(value);
}

}  // namespace

ZvDBHandle OpenZvDB() {
  const std::wstring folder = JoinPath(GetAppSettings()->GetAppDataDir(), L"ZvDB");
  std::error_code ignored;
  std::filesystem::create_directories(ToFsPath(folder), ignored);
  {
    std::lock_guard lock(g_libraryLock);
    if (g_library == nullptr) {
      const std::wstring library = JoinPath(GetAppDirectory(), L"bin\\Lessoria\\ZvPPTDB.dll");
      g_library = LoadLibraryEx(library.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
  }
  auto open = Export<OpenFunction>("ZvDBOpen");
  return open == nullptr ? 0 : open(WideToAnsi(JoinPath(folder, L"ZvDB")).c_str());
}

void CloseZvDB(ZvDBHandle handle) {
  auto close = Export<CloseFunction>("ZvDBClose");
  if (handle != 0 && close != nullptr) {
    close(handle);
  }
}

void ReleaseZvDBLibrary() {
  std::lock_guard lock(g_libraryLock);
  if (g_library != nullptr) {
    FreeLibrary(g_library);
    g_library = nullptr;
  }
}

std::string MakeZvRequestKey(const std::wstring& keyText, const std::string& suffix) {
  return WideToUtf8(Md5OfWString(keyText)) + suffix;
}

std::string MakeZvQueryText(const std::string& requestKey) {
  Json::Value query(Json::objectValue);
  query["zvkey"] = requestKey;
  return Styled(query);
}

std::string MakeZvRecordText(const std::string& requestKey, const std::string& reply) {
  Json::Value record(Json::objectValue);
  record["zvkey"] = requestKey;
  record["zvvalue"] = reply;
  return Styled(record);
}

std::string InvokeZvDBFind(ZvDBHandle handle, const std::string& queryText) {
  auto find = Export<FindFunction>("ZvDBFind");
  auto release = Export<FreeFunction>("ZvDBFreeBuf");
  if (handle == 0 || find == nullptr || release == nullptr) {
    return {};
  }
  char* found = find(handle, queryText.c_str());
  if (found == nullptr) {
    return {};
  }
  std::string reply(found);
  release(found);
  return reply;
}

bool InvokeZvDBInsert(ZvDBHandle handle, const std::string& recordText) {
  auto insert = Export<InsertFunction>("ZvDBInsert");
  return handle != 0 && insert != nullptr && (insert(handle, recordText.c_str()) & 0xFF) != 0;
}

std::string CZvPPTDB::Find(const std::wstring& keyText, ZvDBHandle handle) const {
  return InvokeZvDBFind(handle, MakeZvQueryText(MakeZvRequestKey(keyText, m_keySuffix)));
}

bool CZvPPTDB::Insert(const std::wstring& keyText, const std::string& reply, ZvDBHandle handle) const {
  return InvokeZvDBInsert(handle, MakeZvRecordText(MakeZvRequestKey(keyText, m_keySuffix), reply));
}
