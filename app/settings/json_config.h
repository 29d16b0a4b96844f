// The key-value store of JsonConfig.dat in the Setting folder: named values in
// sections, one JSON object of objects, for settings kept beside Config.ini
// (the resource cache root, the daily language report, the relay server type,
// the registration repair state, the tablet-app updater's counters).
//
// One instance per process (GetInstance), used from the UI thread and from
// workers: every get, set and save runs under the store's one lock, held
// across the file write, so two threads never rewrite the file at once. The
// in-memory document is the truth; the file is read once when the store is
// built and rewritten (through a temporary file) after every set. A value is
// read only with the type it was stored with; anything else gives the
// caller's default.
#pragma once

#include <mutex>
#include <string>

#include <json/json.h>

class CJsonConfig {
 public:
  static CJsonConfig* GetInstance();

  CJsonConfig();  // Setting\JsonConfig.dat of the program folder
  explicit CJsonConfig(std::wstring storePath);

  std::wstring GetString(const std::wstring& section, const std::wstring& key, const std::wstring& defaultValue);
  int GetInt(const std::wstring& section, const std::wstring& key, int defaultValue);
  bool GetBool(const std::wstring& section, const std::wstring& key, bool defaultValue);

  // Each stores the value in memory and returns the result of saving the file.
  bool SetString(const std::wstring& section, const std::wstring& key, const std::wstring& value);
  bool SetInt(const std::wstring& section, const std::wstring& key, int value);
  bool SetBool(const std::wstring& section, const std::wstring& key, bool value);

  bool Save();

 private:
  const Json::Value* Find(const std::wstring& section, const std::wstring& key) const;
  bool Set(const std::wstring& section, const std::wstring& key, Json::Value value);
  bool SaveLocked() const;

  std::mutex m_lock;
  Json::Value m_root;
  std::wstring m_storePath;
};
