/*
 * Keeps a registry root as a tree of keys and turns it into lines of text and back. Serialise
 * writes the whole tree and Lines writes one edit; Load reads both forms, turning each readable
 * line into an edit for Apply, so replaying a file goes through the same code as a live change. A
 * key line sets the current key, and the value and delete-value lines after it refer to that key.
 * Names are compared in folded form throughout, while the spelling first given is what gets stored
 * and written.
 */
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
  // strchr also finds the closing zero of kHex, so a zero character needs its own test below or it
  // would count as digit 16.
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
    // Both digits must lie inside the token: "=%41" gives "A", while "=%4" is refused as a whole.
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
    // The bytes are copied rather than read in place because a byte vector need not be aligned for
    // wchar_t; the test avoids handing memcpy a null pointer when there is no data.
    if (!text.empty()) std::memcpy(text.data(), value.data.data(), text.size() * sizeof(wchar_t));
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
    if (!data.empty()) std::memcpy(data.data(), wide.data(), data.size());
    return data;
  }
  // The '=' and two digits per byte make a valid token's length odd: "=0AFF" has five characters
  // and gives the bytes 0A and FF, and "=" alone is empty data.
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

// Empty parts are dropped, so the empty string gives the empty path, which stands for the root.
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

// A value "Size" of type 4 with the bytes 01 00 00 00 becomes "value =Size 4 =01000000". An
// unnamed value still has its "=" token, so the fields do not shift.
std::string ValueLine(const RegistryValue& value) {
  return "value " + Escape(ToUtf8(value.name)) + ' ' + std::to_string(value.type) + ' ' + EncodeData(value) + '\n';
}

// Walks the tree depth first with one shared path, pushed and popped around each child. A key
// without values still gets its line, or it would vanish on reload. The root gets none: its values
// come first, while Load's current key is still the root.
void SerialiseKey(const CRegistryKeyNode& key, RegistryPath& path, std::ostringstream& out) {
  if (!path.empty()) {
    out << "key " << Escape(ToUtf8(JoinPath(path))) << '\n';
  }
  for (const auto& value : key.Values()) {
    out << ValueLine(value);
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

// m_folded is made from m_name, not from the parameter, which has been moved from by then; this
// relies on m_name being declared first.
CRegistryKeyNode::CRegistryKeyNode(std::wstring name) : m_name(std::move(name)), m_folded(FoldRegistryName(m_name)) {}

// Binary search over the sorted children: with ALPHA and GAMMA present, BETA gives 1. The result
// equals the number of children when all sort before the name, so check it before indexing.
size_t CRegistryKeyNode::Place(const std::wstring& folded) const {
  auto place = std::lower_bound(m_children.begin(), m_children.end(), folded,
                                [](const auto& child, const std::wstring& key) { return child->m_folded < key; });
  return static_cast<size_t>(place - m_children.begin());
}

CRegistryKeyNode* CRegistryKeyNode::Child(const std::wstring& name) const {
  std::wstring folded = FoldRegistryName(name);
  size_t place = Place(folded);
  return place < m_children.size() && m_children[place]->m_folded == folded ? m_children[place].get() : nullptr;
}

// Inserting at Place keeps the order that the search in Child depends on. The nodes are held by
// pointer, so references to other keys survive the insertion.
CRegistryKeyNode& CRegistryKeyNode::ChildOrNew(const std::wstring& name, bool& created) {
  created = false;
  if (CRegistryKeyNode* existing = Child(name)) {
    return *existing;
  }
  created = true;
  auto child = std::make_unique<CRegistryKeyNode>(name);
  auto place = m_children.begin() + static_cast<std::ptrdiff_t>(Place(child->m_folded));
  return **m_children.insert(place, std::move(child));
}

// Destroys the whole subtree, so pointers to keys below it end here too.
bool CRegistryKeyNode::RemoveChild(const std::wstring& name) {
  CRegistryKeyNode* child = Child(name);
  return child && std::erase_if(m_children, [child](const auto& each) { return each.get() == child; }) > 0;
}

// The pointer leads into the value list; setting or removing a value of this key may invalidate
// it.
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
  // An existing value keeps its place in the list and the spelling of its name.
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

// Missing keys on the path are created, even for DeleteValue, matching the key line that Lines
// writes for it, so memory and a replayed file agree. Deleting a key that is absent does nothing,
// and the root cannot be deleted.
void CRegistryTree::Apply(const RegistryEdit& edit) {
  if (edit.kind == RegistryEdit::Kind::DeleteKey) {
    if (edit.path.empty()) {
      return;
    }
    if (CRegistryKeyNode* parent = Find(RegistryPath(edit.path.begin(), edit.path.end() - 1))) {
      parent->RemoveChild(edit.path.back());
    }
    return;
  }
  CRegistryKeyNode* key = &m_root;
  bool created = false;
  for (const auto& part : edit.path) {
    key = &key->ChildOrNew(part, created);
  }
  if (edit.kind == RegistryEdit::Kind::SetValue) {
    key->SetValue(edit.value);
  } else if (edit.kind == RegistryEdit::Kind::DeleteValue) {
    key->RemoveValue(edit.value.name);
  }
}

std::string CRegistryTree::Serialise() const {
  std::ostringstream out;
  // Load passes over this line like any unreadable one, because its second field does not start
  // with '='.
  out << kFirstLine << '\n';
  RegistryPath path;
  SerialiseKey(m_root, path, out);
  return out.str();
}

// Each edit names its full key, since Load starts at the root on every call and may be given only
// the appended tail.
std::string CRegistryTree::Lines(const RegistryEdit& edit) {
  std::string path = Escape(ToUtf8(JoinPath(edit.path)));
  switch (edit.kind) {
    case RegistryEdit::Kind::CreateKey:
      return "key " + path + "\n";
    case RegistryEdit::Kind::SetValue:
      return "key " + path + "\n" + ValueLine(edit.value);
    case RegistryEdit::Kind::DeleteValue:
      return "key " + path + "\ndelete-value " + Escape(ToUtf8(edit.value.name)) + "\n";
    case RegistryEdit::Kind::DeleteKey:
      return "delete-key " + path + "\n";
  }
  return {};
}

size_t CRegistryTree::Load(std::string_view text) {
  RegistryPath current;
  size_t used = 0;
  for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', used)) {
    std::istringstream fields{std::string(text.substr(used, end - used))};
    // Moved on before parsing, so skipped lines count as used as well. For "key =A" with its line
    // break and then "val", the result is 7 and "val" waits for a later call.
    used = end + 1;
    std::string kind, first, type, data;
    fields >> kind >> first;
    auto name = Unescape(first);
    if (!name) {
      continue;
    }
    RegistryEdit edit;
    if (kind == "key") {
      current = SplitPath(FromUtf8(*name));
      edit = {RegistryEdit::Kind::CreateKey, current, {}};
    } else if (kind == "delete-key") {
      edit = {RegistryEdit::Kind::DeleteKey, SplitPath(FromUtf8(*name)), {}};
      // The deleted key must not remain current, or a value line right after it would bring it
      // back.
      current.clear();
    } else if (kind == "delete-value") {
      edit = {RegistryEdit::Kind::DeleteValue, current, {FromUtf8(*name), 0, {}}};
    } else if (kind == "value" && fields >> type >> data) {
      auto valueType = static_cast<DWORD>(std::strtoul(type.c_str(), nullptr, 10));
      auto bytes = DecodeData(valueType, data);
      if (!bytes) {
        continue;
      }
      edit = {RegistryEdit::Kind::SetValue, current, {FromUtf8(*name), valueType, std::move(*bytes)}};
    } else {
      continue;
    }
    Apply(edit);
  }
  return used;
}

}  // namespace orva::win
