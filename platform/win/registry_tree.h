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
  explicit CRegistryKeyNode(std::wstring name) : m_name(std::move(name)) {}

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
  std::wstring m_name;
  std::vector<std::unique_ptr<CRegistryKeyNode>> m_children;
  std::vector<RegistryValue> m_values;
};

using RegistryPath = std::vector<std::wstring>;

class CRegistryTree {
 public:
  CRegistryTree() : m_root(L"") {}

  CRegistryKeyNode& Root() { return m_root; }
  CRegistryKeyNode* Find(const RegistryPath& path);

  std::string Serialise() const;
  // Lines that cannot be read are skipped; what can be read is kept.
  static CRegistryTree Parse(const std::string& text);

 private:
  CRegistryKeyNode m_root;
};

bool IsTextType(DWORD type);
std::wstring FoldRegistryName(const std::wstring& name);

}  // namespace orva::win
