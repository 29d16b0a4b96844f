// The program's side of the course database store: the maker's library loaded
// by name from bin\Lessoria, the request key and the record texts handed to it.
//
// The library is loaded once, by the first OpenZvDB, and stays loaded until
// ReleaseZvDBLibrary (the transfer engine's destruction). Each engine worker
// owns one handle; calls on one handle never overlap. When the library, an
// export or the database is missing, handles are 0, lookups find nothing and
// stores do nothing.
#pragma once

#include <cstdint>
#include <string>

using ZvDBHandle = int32_t;

ZvDBHandle OpenZvDB();
void CloseZvDB(ZvDBHandle handle);
void ReleaseZvDBLibrary();

// Lower-case hex MD5 of the UTF-16LE code units of host + path, then the suffix.
std::string MakeZvRequestKey(const std::wstring& keyText, const std::string& suffix);
std::string MakeZvQueryText(const std::string& requestKey);
std::string MakeZvRecordText(const std::string& requestKey, const std::string& reply);

std::string InvokeZvDBFind(ZvDBHandle handle, const std::string& queryText);
bool InvokeZvDBInsert(ZvDBHandle handle, const std::string& recordText);

class CZvPPTDB {
 public:
  virtual ~CZvPPTDB() = default;
  // The stored reply for host + path; empty when none.
  std::string Find(const std::wstring& keyText, ZvDBHandle handle) const;
  bool Insert(const std::wstring& keyText, const std::string& reply, ZvDBHandle handle) const;

 protected:
  explicit CZvPPTDB(std::string keySuffix) : m_keySuffix(std::move(keySuffix)) {}

 private:
  std::string m_keySuffix;
};

class CLCZvPPTDB : public CZvPPTDB {
 public:
  CLCZvPPTDB() : CZvPPTDB("1000") {}

 protected:
  // Set when the task is aborted or stopped: a stored reply may still be
  // served, but the network is no longer asked.
  uint8_t m_cancelled = 0;
};
