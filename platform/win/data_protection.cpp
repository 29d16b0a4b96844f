/*
 * Encrypts bytes with AES-256-GCM under a key kept in a file of the user's own, and opens them
 * again. Both directions fetch the key through UserKey, which creates the file when it cannot read
 * one, and both feed the mark and the entropy to the cipher in the same order, so data opens only
 * with the entropy it was sealed with. The Crypt functions at the end wrap this in the Windows
 * calling form, with results in LocalAlloc memory that the caller owns.
 */
#include "platform/win/data_protection.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/last_error.h"
#include "platform/win/local_memory.h"

namespace orva::win {

namespace {

constexpr std::array<uint8_t, 4> kMark = {'O', 'V', 'P', '1'};
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// 4 + 12 + 16 = 32 bytes of mark, nonce and tag come before the ciphertext, which is as long as
// the plain data. Changing any size or the order makes stored data unreadable.
constexpr size_t kHeaderSize = kMark.size() + kNonceSize + kTagSize;

using Key = std::array<uint8_t, kKeySize>;

// Without a named file or a home there is no place of the user's own for the
// key: one in the shared temporary folder could be planted by another user.
std::optional<std::filesystem::path> KeyFile() {
  // A variable that is set but empty counts as unset, here and in the two steps below.
  if (const char* named = std::getenv("ORVASHOW_USER_KEY"); named && *named) {
    return named;
  }
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    return std::filesystem::path(config) / "orvashow" / "user.key";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".config" / "orvashow" / "user.key";
  }
  return std::nullopt;
}

// Only the user's own key, closed to everyone else, protects the user's data:
// a key another user wrote or can read would open it to them.
bool ReadKey(const std::filesystem::path& file, Key& key) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  struct stat status {};
  // The checks are made on the open descriptor, not the path, so the file examined is the one
  // read. The mask refuses any permission for group or others: 0600 passes, 0640 does not.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
      (status.st_mode & 077) != 0) {
    ::close(fd);
    return false;
  }
  uint8_t extra = 0;
  // The extra read must find the end of the file, so a key file of 33 bytes is refused just as one
  // of 31 is.
  bool whole = ::read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::read(fd, &extra, 1) == 0;
  ::close(fd);
  return whole;
}

// Makes the key when there is none yet. Two processes may race: each writes
// its own temporary file and links it into place, and the loser reads the
// winner's key, so both end up with the same one.
bool CreateKey(const std::filesystem::path& file) {
  std::error_code ignored;
  // create_directories answers true only when it made the directory, so the mode of one that was
  // already there is left alone.
  if (std::filesystem::create_directories(file.parent_path(), ignored)) {
    ::chmod(file.parent_path().c_str(), 0700);
  }
  Key key;
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
    return false;
  }
  std::filesystem::path temporary = file;
  temporary += ".new." + std::to_string(::getpid());
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    return false;
  }
  bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
  // close stands first so that it runs even after a failed write; its own result counts because a
  // write error may surface only there.
  written = ::close(fd) == 0 && written;
  // link never replaces an existing file, as rename would, so a key already in use survives. The
  // key also appears under its final name only once it is completely written.
  bool linked = written && (::link(temporary.c_str(), file.c_str()) == 0 || errno == EEXIST);
  ::unlink(temporary.c_str());
  return linked;
}

bool UserKey(Key& key) {
  std::optional<std::filesystem::path> file = KeyFile();
  if (!file) {
    return false;
  }
  if (ReadKey(*file, key)) {
    return true;
  }
  // The key is read back from the file, because another process may have won the race. A file that
  // exists but fails the checks in ReadKey is not replaced: link reports EEXIST, the second read
  // fails too, and the caller gets false.
  return CreateKey(*file) && ReadKey(*file, key);
}

struct CipherDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

// The format mark and the entropy are authenticated, not encrypted; GCM takes them in pieces.
bool AddAssociatedData(EVP_CIPHER_CTX* cipher, bool encrypt, std::span<const uint8_t> entropy) {
  // A null output buffer tells GCM that the bytes are associated data. Sealing and opening must
  // pass the same pieces in the same order, or the tag will not match.
  auto update = encrypt ? EVP_EncryptUpdate : EVP_DecryptUpdate;
  int length = 0;
  return update(cipher, nullptr, &length, kMark.data(), static_cast<int>(kMark.size())) == 1 &&
         (entropy.empty() || update(cipher, nullptr, &length, entropy.data(), static_cast<int>(entropy.size())) == 1);
}

std::optional<std::vector<uint8_t>> Fail(DWORD error) {
  SetLastError(error);
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<uint8_t>> ProtectForUser(std::span<const uint8_t> plain, std::span<const uint8_t> entropy) {
  Key key;
  if (!UserKey(key)) {
    return Fail(ERROR_ACCESS_DENIED);
  }
  std::vector<uint8_t> out(kHeaderSize + plain.size());
  std::memcpy(out.data(), kMark.data(), kMark.size());
  // The three pointers lead into out, which has its full size already and must not be resized
  // while they are in use.
  uint8_t* nonce = out.data() + kMark.size();
  uint8_t* tag = nonce + kNonceSize;
  uint8_t* body = tag + kTagSize;
  // Each call draws a new nonce, since GCM loses its protection when one repeats under the same
  // key. Equal input therefore gives different output each time.
  if (RAND_bytes(nonce, kNonceSize) != 1) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  Cipher cipher(EVP_CIPHER_CTX_new());
  int length = 0;
  // The order matters: associated data goes in before the body, and the tag can be fetched only
  // after the final step.
  bool sealed = cipher && EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
                AddAssociatedData(cipher.get(), true, entropy) &&
                EVP_EncryptUpdate(cipher.get(), body, &length, plain.data(), static_cast<int>(plain.size())) == 1 &&
                EVP_EncryptFinal_ex(cipher.get(), body + length, &length) == 1 &&
                EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) == 1;
  if (!sealed) {
    return Fail(ERROR_INVALID_DATA);
  }
  return out;
}

// Looks at length and mark alone, so true does not mean the data will open. UnprotectForUser
// relies on it before reading the nonce and tag at fixed offsets.
bool IsProtectedData(std::span<const uint8_t> bytes) {
  return bytes.size() >= kHeaderSize && std::equal(kMark.begin(), kMark.end(), bytes.begin());
}

std::optional<std::vector<uint8_t>> UnprotectForUser(std::span<const uint8_t> protectedData,
                                                     std::span<const uint8_t> entropy) {
  if (!IsProtectedData(protectedData)) {
    return Fail(ERROR_INVALID_DATA);
  }
  Key key;
  if (!UserKey(key)) {
    return Fail(ERROR_ACCESS_DENIED);
  }
  const uint8_t* nonce = protectedData.data() + kMark.size();
  std::array<uint8_t, kTagSize> tag;
  std::memcpy(tag.data(), nonce + kNonceSize, kTagSize);
  std::span<const uint8_t> body = protectedData.subspan(kHeaderSize);
  std::vector<uint8_t> plain(body.size());
  Cipher cipher(EVP_CIPHER_CTX_new());
  int length = 0;
  // The final step compares the tag, so it has to be set before that. Altered bytes, other entropy
  // and another key all fail there alike and end as ERROR_INVALID_DATA.
  bool opened = cipher && EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
                AddAssociatedData(cipher.get(), false, entropy) &&
                EVP_DecryptUpdate(cipher.get(), plain.data(), &length, body.data(), static_cast<int>(body.size())) ==
                    1 &&
                EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
                EVP_DecryptFinal_ex(cipher.get(), plain.data() + length, &length) == 1;
  if (!opened) {
    // The update step has already written decrypted bytes that the tag did not confirm, so they
    // are wiped before the buffer is released.
    OPENSSL_cleanse(plain.data(), plain.size());
    return Fail(ERROR_INVALID_DATA);
  }
  return plain;
}

}  // namespace orva::win

namespace {

// A null blob and one with null data both become an empty span, so leaving the entropy out equals
// passing empty entropy.
std::span<const uint8_t> BlobBytes(const DATA_BLOB* blob) {
  return blob && blob->pbData ? std::span<const uint8_t>(blob->pbData, blob->cbData) : std::span<const uint8_t>();
}

// dataOut is filled in only on success; on failure it keeps what the caller had there.
BOOL HandOut(const std::optional<std::vector<uint8_t>>& bytes, DATA_BLOB* dataOut) {
  if (!bytes) {
    return FALSE;
  }
  auto* memory = static_cast<BYTE*>(LocalAlloc(LMEM_FIXED, bytes->size()));
  if (!memory) {
    return FALSE;
  }
  if (!bytes->empty()) {
    std::memcpy(memory, bytes->data(), bytes->size());  // an empty vector's data may be null
  }
  dataOut->pbData = memory;
  dataOut->cbData = static_cast<DWORD>(bytes->size());
  return TRUE;
}

}  // namespace

BOOL CryptProtectData(DATA_BLOB* dataIn, const wchar_t*, DATA_BLOB* entropy, void*, void*, DWORD flags,
                      DATA_BLOB* dataOut) {
  if (!dataIn || !dataOut || (dataIn->cbData > 0 && !dataIn->pbData) || (flags & CRYPTPROTECT_LOCAL_MACHINE)) {
    // Machine-wide protection would need a key every user can read; refuse it rather than fake it.
    SetLastError((flags & CRYPTPROTECT_LOCAL_MACHINE) ? ERROR_NOT_SUPPORTED : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return HandOut(orva::win::ProtectForUser(BlobBytes(dataIn), BlobBytes(entropy)), dataOut);
}

BOOL CryptUnprotectData(DATA_BLOB* dataIn, wchar_t** description, DATA_BLOB* entropy, void*, void*, DWORD,
                        DATA_BLOB* dataOut) {
  if (!dataIn || !dataOut || (dataIn->cbData > 0 && !dataIn->pbData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // CryptProtectData does not store its description, so there is none to return here.
  if (description) {
    *description = nullptr;
  }
  auto plain = orva::win::UnprotectForUser(BlobBytes(dataIn), BlobBytes(entropy));
  BOOL handed = HandOut(plain, dataOut);
  if (plain) {
    // Only this temporary copy is wiped, whether or not handing out worked; the decrypted bytes in
    // the caller's block are the caller's to clear.
    OPENSSL_cleanse(plain->data(), plain->size());
  }
  return handed;
}
