#include "platform/maker/utilan/utilan.h"

#include <fnmatch.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/win/utf8.h"

namespace {

namespace fs = std::filesystem;

fs::path FsPath(const std::wstring& path) { return fs::path(Charset::UnicodeToUTF8(path)); }

std::wstring WithSeparator(const fs::path& folder) {
  std::wstring text = Charset::UTF8ToUnicode(folder.string());
  if (text.empty() || text.back() != L'/') {
    text += L'/';
  }
  return text;
}

}  // namespace

std::string Charset::UnicodeToUTF8(const std::wstring& text) { return orva::win::ToUtf8(text); }

std::wstring Charset::UTF8ToUnicode(const std::string& text) { return orva::win::FromUtf8(text); }

int StringToWString(const std::string& text, std::wstring& wide) {
  wide = Charset::UTF8ToUnicode(text);
  return static_cast<int>(wide.size());
}

std::wstring FileUtils::getFileName(const std::wstring& path) {
  size_t cut = path.find_last_of(L"/\\");
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

int64_t FileUtils::GetFileSize(const std::wstring& path) {
  std::error_code error;
  auto size = fs::file_size(FsPath(path), error);
  return error ? -1 : static_cast<int64_t>(size);
}

std::string FileUtils::GetFileMd5(const std::wstring& path) {
  std::ifstream in(FsPath(path), std::ios::binary);
  if (!in) {
    return {};
  }
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr);
  std::string block(64 * 1024, '\0');
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    EVP_DigestUpdate(context.get(), block.data(), static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) {
    return {};
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(context.get(), digest, &length);
  static const char* kHex = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 15];
  }
  return text;
}

std::wstring CommonUtils::getProgramPath() {
  const char* home = std::getenv("ORVASHOW_HOME");
  if (home != nullptr && *home != '\0') {
    return WithSeparator(fs::path(home));
  }
  std::error_code error;
  return WithSeparator(fs::read_symlink("/proc/self/exe", error).parent_path());
}

std::wstring CommonUtils::getUpgradePath() { return getProgramPath() + L"Upgrade/"; }

std::map<std::string, std::string> CBrowseDir::BeginBrowses(const std::string& folder, const std::string& pattern) {
  std::map<std::string, std::string> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(folder), error)) {
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0) {
      found[name] = entry.path().string();
    }
  }
  return found;
}
