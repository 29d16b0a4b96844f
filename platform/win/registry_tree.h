// One registry root held in memory: keys with case-insensitive names that
// keep the case they were created with, each with its subkeys (listed in name
// order) and its values (listed in the order they were first set), and the
// text form the tree is kept in on disk.
//
// A value's data are the caller's bytes. Text values (REG_SZ, REG_EXPAND_SZ,
// REG_MULTI_SZ) arrive as wchar_t characters and are written to the file as
// UTF-8 so the files stay readable; other types are written as hex bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/win_types.h"

namespace orva::win {

struct RegistryValue {
  std::wstring name;
  DWORD type = 0;
  std::vector<uint8_t> data;
};

class CRegistryKeyNode {
 public:
  explicit CRegistryKeyNode(std::wstring name);

  const std::wstring& Name() const { return m_name; }

  CRegistryKeyNode* Child(const std::wstring& name) const;
  // The child of that name, created when missing; `created` tells which.
  CRegistryKeyNode& ChildOrNew(const std::wstring& name, bool& created);
  bool RemoveChild(const std::wstring& name);
  const std::vector<std::unique_ptr<CRegistryKeyNode>>& Children() const { return m_children; }

  const RegistryValue* Value(const std::wstring& name) const;
  void SetValue(RegistryValue value);
  bool RemoveValue(const std::wstring& name);
  const std::vector<RegistryValue>& Values() const { return m_values; }

 private:
  // Where a child with this folded name is or would go.
  size_t Place(const std::wstring& folded) const;

  std::wstring m_name;
  std::wstring m_folded;  // what names are compared by; children stay sorted by it
  std::vector<std::unique_ptr<CRegistryKeyNode>> m_children;
  std::vector<RegistryValue> m_values;
};

using RegistryPath = std::vector<std::wstring>;

// One change to a tree: the only way trees change, so that the same change can
// be applied in memory and appended to the file as it stands.
struct RegistryEdit {
  enum class Kind { CreateKey, SetValue, DeleteValue, DeleteKey };
  Kind kind = Kind::CreateKey;
  RegistryPath path;
  RegistryValue value;  // SetValue: the value; DeleteValue: its name
};

class CRegistryTree {
 public:
  CRegistryTree() : m_root(L"") {}

  CRegistryKeyNode& Root() { return m_root; }
  CRegistryKeyNode* Find(const RegistryPath& path);
  void Apply(const RegistryEdit& edit);

  // The whole tree as text, and one edit as the lines that replay it.
  std::string Serialise() const;
  static std::string Lines(const RegistryEdit& edit);
  // Replays text (a whole file, or what was appended to it) onto the tree and
  // returns how many bytes it used: complete lines only, so a line cut short
  // by a writer that died stays unread. Lines that cannot be read are skipped.
  size_t Load(std::string_view text);

 private:
  CRegistryKeyNode m_root;
};

bool IsTextType(DWORD type);
std::wstring FoldRegistryName(const std::wstring& name);

}  // namespace orva::win
