#include "updatebus/util/md5.h"

#include <cstdio>
#include <vector>

#include <openssl/evp.h>

#include "updatebus/util/path_helpers.h"

CMD5::CMD5() : m_context(EVP_MD_CTX_new()) { EVP_DigestInit_ex(m_context, EVP_md5(), nullptr); }

CMD5::~CMD5() { EVP_MD_CTX_free(m_context); }

void CMD5::Update(const void* bytes, size_t length) { EVP_DigestUpdate(m_context, bytes, length); }

int32_t CMD5::Final(char out[33]) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(m_context, digest, &length);
  for (unsigned int i = 0; i < length && i < 16; ++i) {
    std::snprintf(out + 2 * i, 3, "%02x", digest[i]);
  }
  out[32] = '\0';
  EVP_DigestInit_ex(m_context, EVP_md5(), nullptr);
  return 1;
}

int32_t CMD5::HashFile(const std::string& path, char out[33]) {
  std::FILE* file = std::fopen(utils::NormalizeSeparators(path).c_str(), "rb");
  if (!file) return 0;
  const auto total = static_cast<int64_t>(utils::GetFileSizeByFind(path));
  std::vector<unsigned char> block(65536);
  int64_t done = 0;
  for (;;) {
    const size_t read = std::fread(block.data(), 1, block.size(), file);
    if (read == 0) break;
    if (m_stop.exchange(0) == 1) {
      std::fclose(file);
      return 0;
    }
    Update(block.data(), read);
    done += static_cast<int64_t>(read);
    if (m_progress && m_progress->OnProgress(done, total) == -1) {
      std::fclose(file);
      return 0;
    }
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return 0;
  return Final(out);
}
