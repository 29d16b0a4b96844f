#include "platform/maker/utilan/utilan.h"

#include <fnmatch.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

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

std::string Charset::UnicodeToUTF8(const std::wstring& text) {
  std::string out;
  for (wchar_t wc : text) {
    auto c = static_cast<uint32_t>(wc);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::wstring Charset::UTF8ToUnicode(const std::string& text) {
  std::wstring out;
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    uint32_t c = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (!ok) {
      out += L'\xFFFD';
      ++i;
      continue;
    }
    out += static_cast<wchar_t>(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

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
