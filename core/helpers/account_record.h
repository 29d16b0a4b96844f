// One saved login of the saved-login file (Account.dat under Setting\; the file
// and its list belong to the accounts subsystem): 1576 bytes of random
// padding, the account and password fields, two flags and a CRC-32.
//
// Both fields are written protected for the current user and base64-coded, so
// neither name nor password is ever on disk in a recoverable form. Records of
// earlier versions carry the account name (and sometimes the password) only
// XOR-scrambled with the saved-login key; the reader still accepts them.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

inline constexpr size_t kAccountRecordSize = 1576;
inline constexpr int32_t kAccountFileMarker = 1000;

// The key of the older scrambled form: a setting of the reader, this its default.
std::string DefaultSavedLoginKey();

struct SAccountRecord {
  std::wstring account;
  std::wstring password;
  int32_t flag1 = 0;
  int32_t flag2 = 0;
};

// Builds the record; nothing when a field's protected text would not fit its
// 519 characters or protection failed.
std::optional<std::array<uint8_t, kAccountRecordSize>> BuildAccountRecord(const SAccountRecord& login);

// Appends one record to an open file, after the leading marker 1000 when asked;
// false (and nothing written by this call) when the record cannot be built, or
// when the write fails.
bool SaveAccountRecords(FILE* file, const std::wstring& account, const std::wstring& password, int32_t flag1,
                        int32_t flag2, bool writeMarker);

// Reads one record: nothing when its CRC does not match or a field cannot be
// decoded in either form.
std::optional<SAccountRecord> ReadAccountRecord(const uint8_t* record, const std::string& key = DefaultSavedLoginKey());
