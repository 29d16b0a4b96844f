#include "platform/win/registry_tree.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <sstream>

#include "platform/win/utf8.h"

namespace orva::win {

namespace {

constexpr DWORD kRegSz = 1;
constexpr DWORD kRegExpandSz = 2;
constexpr DWORD kRegMultiSz = 7;
constexpr std::string_view kFirstLine = "orvashow-registry 1";
constexpr char kHex[] = "0123456789ABCDEF";

bool SameName(const std::wstring& a, const std::wstring& b) { return FoldRegistryName(a) == FoldRegistryName(b); }

// A token never holds a blank or a line break: those, other control bytes and
// '%' become %XX. It starts with '=' so that an empty one is still a token.
std::string Escape(const std::string& bytes) {
  std::string out = "=";
  for (unsigned char c : bytes) {
    if (c <= 0x20 || c == '%' || c == 0x7F) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int HexDigit(char c) {
  const char* found = std::strchr(kHex, std::toupper(static_cast<unsigned char>(c)));
  return c && found ? static_cast<int>(found - kHex) : -1;
}

std::optional<std::string> Unescape(const std::string& token) {
  if (token.empty() || token[0] != '=') {
    return std::nullopt;
  }
  std::string out;
  for (size_t i = 1; i < token.size(); ++i) {
    if (token[i] != '%') {
      out += token[i];
      continue;
    }
    int high = i + 2 < token.size() ? HexDigit(token[i + 1]) : -1;
    int low = high >= 0 ? HexDigit(token[i + 2]) : -1;
    if (low < 0) {
      return std::nullopt;
    }
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

std::string EncodeData(const RegistryValue& value) {
  if (IsTextType(value.type)) {
    std::wstring text(value.data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), value.data.data(), text.size() * sizeof(wchar_t));
    return Escape(ToUtf8(text));
  }
  std::string hex = "=";
  for (uint8_t byte : value.data) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

std::optional<std::vector<uint8_t>> DecodeData(DWORD type, const std::string& token) {
  if (IsTextType(type)) {
    auto text = Unescape(token);
    if (!text) {
      return std::nullopt;
    }
    std::wstring wide = FromUtf8(*text);
    std::vector<uint8_t> data(wide.size() * sizeof(wchar_t));
    std::memcpy(data.data(), wide.data(), data.size());
    return data;
  }
  if (token.empty() || token[0] != '=' || token.size() % 2 == 0) {
    return std::nullopt;
  }
  std::vector<uint8_t> data;
  for (size_t i = 1; i + 1 < token.size(); i += 2) {
    int high = HexDigit(token[i]);
    int low = HexDigit(token[i + 1]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    data.push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return data;
}

std::wstring JoinPath(const RegistryPath& path) {
  std::wstring joined;
  for (const auto& part : path) {
    joined += (joined.empty() ? L"" : L"\\") + part;
  }
  return joined;
}

RegistryPath SplitPath(const std::wstring& joined) {
  RegistryPath path;
  std::wstringstream parts(joined);
  std::wstring part;
  while (std::getline(parts, part, L'\\')) {
    if (!part.empty()) {
      path.push_back(part);
    }
  }
  return path;
}

void SerialiseKey(const CRegistryKeyNode& key, RegistryPath& path, std::ostringstream& out) {
  if (!path.empty()) {
    out << "key " << Escape(ToUtf8(JoinPath(path))) << '\n';
  }
  for (const auto& value : key.Values()) {
    out << "value " << Escape(ToUtf8(value.name)) << ' ' << value.type << ' ' << EncodeData(value) << '\n';
  }
  for (const auto& child : key.Children()) {
    path.push_back(child->Name());
    SerialiseKey(*child, path, out);
    path.pop_back();
  }
}

}  // namespace

bool IsTextType(DWORD type) { return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz; }

std::wstring FoldRegistryName(const std::wstring& name) {
  std::wstring folded = name;
  std::transform(folded.begin(), folded.end(), folded.begin(), [](wchar_t c) { return std::towupper(c); });
  return folded;
}

CRegistryKeyNode* CRegistryKeyNode::Child(const std::wstring& name) const {
  for (const auto& child : m_children) {
    if (SameName(child->m_name, name)) {
      return child.get();
    }
  }
  return nullptr;
}

CRegistryKeyNode& CRegistryKeyNode::ChildOrNew(const std::wstring& name, bool& created) {
  created = false;
  if (CRegistryKeyNode* existing = Child(name)) {
    return *existing;
  }
  created = true;
  std::wstring folded = FoldRegistryName(name);
  auto place = std::find_if(m_children.begin(), m_children.end(),
                            [&folded](const auto& child) { return FoldRegistryName(child->m_name) > folded; });
  return **m_children.insert(place, std::make_unique<CRegistryKeyNode>(name));
}

bool CRegistryKeyNode::RemoveChild(const std::wstring& name) {
  return std::erase_if(m_children, [&name](const auto& child) { return SameName(child->m_name, name); }) > 0;
}

const RegistryValue* CRegistryKeyNode::Value(const std::wstring& name) const {
  auto found = std::find_if(m_values.begin(), m_values.end(),
                            [&name](const auto& value) { return SameName(value.name, name); });
  return found == m_values.end() ? nullptr : &*found;
}

void CRegistryKeyNode::SetValue(RegistryValue value) {
  auto found = std::find_if(m_values.begin(), m_values.end(),
                            [&value](const auto& existing) { return SameName(existing.name, value.name); });
  if (found == m_values.end()) {
    m_values.push_back(std::move(value));
    return;
  }
  found->type = value.type;
  found->data = std::move(value.data);
}

bool CRegistryKeyNode::RemoveValue(const std::wstring& name) {
  return std::erase_if(m_values, [&name](const auto& value) { return SameName(value.name, name); }) > 0;
}

CRegistryKeyNode* CRegistryTree::Find(const RegistryPath& path) {
  CRegistryKeyNode* key = &m_root;
  for (const auto& part : path) {
    key = key->Child(part);
    if (!key) {
      return nullptr;
    }
  }
  return key;
}

std::string CRegistryTree::Serialise() const {
  std::ostringstream out;
  out << kFirstLine << '\n';
  RegistryPath path;
  SerialiseKey(m_root, path, out);
  return out.str();
}

CRegistryTree CRegistryTree::Parse(const std::string& text) {
  CRegistryTree tree;
  std::istringstream lines(text);
  std::string line;
  CRegistryKeyNode* current = &tree.m_root;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string kind, first, type, data;
    fields >> kind >> first;
    auto name = Unescape(first);
    if (!name) {
      continue;
    }
    if (kind == "key") {
      current = &tree.m_root;
      bool created = false;
      for (const auto& part : SplitPath(FromUtf8(*name))) {
        current = &current->ChildOrNew(part, created);
      }
    } else if (kind == "value" && fields >> type >> data) {
      RegistryValue value{FromUtf8(*name), static_cast<DWORD>(std::strtoul(type.c_str(), nullptr, 10)), {}};
      if (auto bytes = DecodeData(value.type, data)) {
        value.data = std::move(*bytes);
        current->SetValue(std::move(value));
      }
    }
  }
  return tree;
}

}  // namespace orva::win
