#include "account/store/saved_accounts.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <filesystem>

#include "app/settings/app_settings.h"
#include "core/files/atomic_file.h"
#include "core/hash/crc32.h"
#include "core/helpers/account_record.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include <cwctype>

namespace {

constexpr size_t kMarkerSize = 4;
// The older layout: one record at offset 0 without marker, its check unused.
constexpr size_t kOlderRecordSize = kAccountRecordSize - 4;

void CopyToBuffer(wchar_t* buffer, const std::wstring& text) {
  if (buffer == nullptr) {
    return;
  }
  const size_t count = std::min(text.size(), kSavedTextBuffer - 1);
  std::wmemcpy(buffer, text.data(), count);
  buffer[count] = L'\0';
}

SavedAccount FromRecord(const SAccountRecord& record) {
  return {record.account, record.password, record.flag1 != 0, record.flag2 != 0};
}

std::vector<SavedAccount> RecordsOf(const std::string& bytes) {
  std::vector<SavedAccount> accounts;
  for (size_t at = kMarkerSize; at + kAccountRecordSize <= bytes.size(); at += kAccountRecordSize) {
    if (auto record = ReadAccountRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + at)) {
      accounts.push_back(FromRecord(*record));
    }
  }
  return accounts;
}

bool Reads(const SSettingKey& key, const wchar_t* text) {
  return wcscasecmp(GetAppSettings()->ReadString(key).c_str(), text) == 0;
}

// The older file's record, checked as the current reader checks one.
std::optional<SAccountRecord> ReadOlderRecord(const std::string& bytes) {
  if (bytes.size() < kOlderRecordSize) {
    return std::nullopt;
  }
  std::array<uint8_t, kAccountRecordSize> record{};
  std::memcpy(record.data(), bytes.data(), kOlderRecordSize);
  const uint32_t check = Crc32(record.data(), kOlderRecordSize);
  for (int i = 0; i < 4; ++i) record[kOlderRecordSize + i] = static_cast<uint8_t>(check >> (8 * i));
  return ReadAccountRecord(record.data());
}

bool HasMarker(const std::string& bytes) {
  if (bytes.size() < kMarkerSize) {
    return false;
  }
  int32_t marker = 0;
  std::memcpy(&marker, bytes.data(), kMarkerSize);
  return marker == kAccountFileMarker;
}

bool FitsRecord(const SavedAccount& account) {
  return WideToAnsi(account.name).size() <= kMaxSavedNameBytes &&
         BuildAccountRecord({account.name, account.password, 0, 0}).has_value();
}

// The whole list replaces the file; an empty list removes it.
bool WriteAccounts(std::vector<SavedAccount> accounts) {
  const std::wstring path = AccountFilePath();
  if (accounts.empty()) {
    std::error_code ignored;
    std::filesystem::remove(ToFsPath(path), ignored);
    return true;
  }
  if (accounts.size() > kMaxSavedAccounts) {
    accounts.resize(kMaxSavedAccounts);
  }
  std::string bytes(kMarkerSize, '\0');
  const int32_t marker = kAccountFileMarker;
  std::memcpy(bytes.data(), &marker, kMarkerSize);
  for (const SavedAccount& account : accounts) {
    const std::wstring password = account.savePassword ? account.password : std::wstring();
    const auto record = BuildAccountRecord({account.name, password, account.savePassword ? 1 : 0,
                                            account.autoLogin ? 1 : 0});
    if (!record) {
      return false;
    }
    bytes.append(reinterpret_cast<const char*>(record->data()), record->size());
  }
  return WriteFileAtomically(path, bytes);
}

// The readable accounts; false when the file holds none. An older file is converted.
bool LoadAccounts(std::vector<SavedAccount>& accounts) {
  std::string bytes;
  if (!ReadWholeFile(AccountFilePath(), bytes)) {
    return false;
  }
  if (HasMarker(bytes)) {
    accounts = RecordsOf(bytes);
    return !accounts.empty();
  }
  const auto older = ReadOlderRecord(bytes);
  if (!older) {
    return false;
  }
  SavedAccount account = FromRecord(*older);
  account.savePassword = true;
  account.autoLogin = Reads(setting::kNotAutoLogin, L"false") && Reads(setting::kAutoLogin, L"true");
  accounts = {account};
  return WriteAccounts(accounts);
}

// The named account first with the given password and switches, the others after it.
std::vector<SavedAccount> MovedToFront(const std::vector<SavedAccount>& accounts, const SavedAccount& first) {
  std::vector<SavedAccount> result{first};
  for (const SavedAccount& account : accounts) {
    if (account.name != first.name) {
      result.push_back(account);
    }
  }
  return result;
}

const SavedAccount* FindAccount(const std::vector<SavedAccount>& accounts, const std::wstring& name) {
  const auto found = std::find_if(accounts.begin(), accounts.end(),
                                  [&name](const SavedAccount& account) { return account.name == name; });
  return found == accounts.end() ? nullptr : &*found;
}

}  // namespace

std::wstring AccountFilePath() { return ProgramPath(L"Setting", L"Account.dat"); }

bool ReadAccountFile(wchar_t* firstName, wchar_t* firstPassword, std::vector<SavedAccount>& accounts) {
  std::vector<SavedAccount> read;
  if (!LoadAccounts(read)) {
    return false;
  }
  CopyToBuffer(firstName, read.front().name);
  CopyToBuffer(firstPassword, read.front().password);
  accounts.insert(accounts.end(), read.begin(), read.end());
  return true;
}

bool WriteAccountFile(const std::wstring& name, const std::wstring& password, bool savePassword, bool autoLogin) {
  const SavedAccount account{name, password, savePassword, autoLogin};
  if (name.empty() || !FitsRecord(account)) {
    return false;
  }
  std::vector<SavedAccount> accounts;
  LoadAccounts(accounts);
  return WriteAccounts(MovedToFront(accounts, account));
}

bool RemoveSavedAccount(const std::wstring& name, const std::wstring& password, bool savePassword, bool autoLogin,
                        bool keep) {
  std::vector<SavedAccount> accounts;
  if (!LoadAccounts(accounts)) {
    return false;
  }
  if (keep) {
    const SavedAccount account{name, password, savePassword, autoLogin};
    return FitsRecord(account) && WriteAccounts(MovedToFront(accounts, account));
  }
  std::erase_if(accounts, [&name](const SavedAccount& account) { return account.name == name; });
  return WriteAccounts(accounts);
}

void UpdateSavedPassword(const std::wstring& name, const std::wstring& newPassword) {
  std::vector<SavedAccount> accounts;
  if (!LoadAccounts(accounts)) {
    return;
  }
  const SavedAccount* stored = FindAccount(accounts, name);
  if (stored == nullptr) {
    WriteAccounts(accounts);
    return;
  }
  SavedAccount updated = *stored;
  updated.password = newPassword;
  if (FitsRecord(updated)) {
    WriteAccounts(MovedToFront(accounts, updated));
  }
}
