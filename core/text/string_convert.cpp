#include "core/text/string_convert.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <string_view>

static_assert(sizeof(wchar_t) == 4, "wide text is UTF-32 on this platform");

namespace {

std::atomic<UINT> g_ansiCodePage{kDefaultAnsiCodePage};

constexpr char32_t kReplacement = 0xFFFD;
constexpr UINT kUtf8CodePage = 65001;

bool IsScalarValue(char32_t c) { return c < 0x110000 && (c < 0xD800 || c > 0xDFFF); }

// Decodes one UTF-8 sequence at text[i]; an invalid one yields U+FFFD and
// consumes one byte, so decoding always moves on.
char32_t DecodeUtf8At(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) {
    return lead;
  }
  int extra = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  size_t j = i;
  for (int k = 0; k < extra; ++k, ++j) {
    if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
      return kReplacement;
    }
    value = (value << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
  }
  if (value < minimum || !IsScalarValue(value)) {
    return kReplacement;
  }
  i = j;
  return value;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (!IsScalarValue(c)) {
    c = kReplacement;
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

std::string_view UpToNul(const std::string& text) { return std::string_view(text.c_str()); }
std::wstring_view UpToNul(const std::wstring& text) { return std::wstring_view(text.c_str()); }

std::string IconvName(UINT codePage) { return "CP" + std::to_string(codePage); }

// One conversion through iconv. Bytes the source cannot decode, or characters
// the target cannot hold, are replaced and the conversion goes on, as the
// system conversions do with their default characters.
std::string Iconv(const std::string& to, const std::string& from, std::string_view input,
                  std::string_view replacement, size_t inputUnit) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return {};
  }
  std::string out;
  char buffer[4096];
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof(buffer);
    const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, outPtr);
    if (rc != static_cast<size_t>(-1) || errno == E2BIG) {
      continue;
    }
    // EILSEQ or EINVAL: one unit cannot be converted; replace it and go on.
    out.append(replacement);
    const size_t skip = std::min(inLeft, inputUnit);
    in += skip;
    inLeft -= skip;
  }
  iconv_close(cd);
  return out;
}

std::u32string ToUtf32(std::wstring_view text) { return std::u32string(text.begin(), text.end()); }

}  // namespace

void SetAnsiCodePage(UINT codePage) { g_ansiCodePage = codePage; }
UINT GetAnsiCodePage() { return g_ansiCodePage; }

std::wstring DecodeUtf8(std::string text) {
  const std::string_view bytes = UpToNul(text);
  std::wstring out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    out += static_cast<wchar_t>(DecodeUtf8At(bytes, i));
  }
  return out;
}

std::string EncodeUtf8(std::wstring text) {
  std::string out;
  for (wchar_t c : UpToNul(text)) {
    AppendUtf8(out, static_cast<char32_t>(c));
  }
  return out;
}

std::wstring DecodeAnsi(std::string text) {
  if (GetAnsiCodePage() == kUtf8CodePage) {
    return DecodeUtf8(std::move(text));
  }
  const std::string_view bytes = UpToNul(text);
  const std::string utf32 = Iconv("UTF-32LE", IconvName(GetAnsiCodePage()), bytes,
                                        std::string("\xFD\xFF\x00\x00", 4), 1);
  std::wstring out(utf32.size() / 4, L'\0');
  for (size_t i = 0; i < out.size(); ++i) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf32.data() + 4 * i);
    out[i] = static_cast<wchar_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (p[3] << 24));
  }
  return out;
}

std::string EncodeAnsi(std::wstring text) {
  if (GetAnsiCodePage() == kUtf8CodePage) {
    return EncodeUtf8(std::move(text));
  }
  std::string utf32;
  for (wchar_t c : UpToNul(text)) {
    const auto v = static_cast<uint32_t>(IsScalarValue(static_cast<char32_t>(c)) ? c : '?');
    for (int shift = 0; shift < 32; shift += 8) {
      utf32 += static_cast<char>((v >> shift) & 0xFF);
    }
  }
  return Iconv(IconvName(GetAnsiCodePage()), "UTF-32LE", utf32, "?", 4);
}

std::wstring Utf8ToWide(const std::string& text) { return DecodeUtf8(text); }
std::string WideToUtf8(const std::wstring& text) { return EncodeUtf8(text); }
std::wstring AnsiToWide(const std::string& text) { return DecodeAnsi(text); }
std::string WideToAnsi(const std::wstring& text) { return EncodeAnsi(text); }
std::string Utf8ToAnsi(const std::string& text) { return WideToAnsi(Utf8ToWide(text)); }
std::string AnsiToUtf8(const std::string& text) { return WideToUtf8(AnsiToWide(text)); }

std::u16string WideToUtf16(const std::wstring& text) {
  std::u16string out;
  for (char32_t c : ToUtf32(text)) {
    if (!IsScalarValue(c)) {
      c = kReplacement;
    }
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
  }
  return out;
}

std::wstring Utf16ToWide(const std::u16string& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      out += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      out += static_cast<wchar_t>(kReplacement);
    } else {
      out += static_cast<wchar_t>(unit);
    }
  }
  return out;
}
