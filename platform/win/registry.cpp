#include "platform/win/registry.h"

#include <cstring>
#include <cwchar>
#include <memory>
#include <optional>

#include "platform/win/handle_table.h"
#include "platform/win/registry_store.h"

namespace orva::win {

namespace {

constexpr size_t kLongestKeyName = 255;

class CRegistryKey : public CKernelObject {
 public:
  CRegistryKey(RegistryRoot root, RegistryPath path, REGSAM access)
      : root(root), path(std::move(path)), access(access) {}
  const RegistryRoot root;
  const RegistryPath path;
  const REGSAM access;
};

struct KeyRef {
  RegistryRoot root;
  RegistryPath path;
  REGSAM access;
};

std::optional<KeyRef> Resolve(HKEY key) {
  for (auto [predefined, root] : {std::pair{HKEY_CLASSES_ROOT, RegistryRoot::ClassesRoot},
                                  std::pair{HKEY_CURRENT_USER, RegistryRoot::CurrentUser},
                                  std::pair{HKEY_LOCAL_MACHINE, RegistryRoot::LocalMachine}}) {
    if (key == predefined) {
      return KeyRef{root, {}, KEY_ALL_ACCESS};
    }
  }
  auto* table = &CHandleTable::GetInstance();
  auto object = std::dynamic_pointer_cast<CRegistryKey>(table->Find(reinterpret_cast<HANDLE>(key)));
  if (!object) {
    return std::nullopt;
  }
  return KeyRef{object->root, object->path, object->access};
}

LONG Code(DWORD error) { return static_cast<LONG>(error); }

// Appends the parts of `subKey` to `path`.
LONG AppendSubKey(const wchar_t* subKey, RegistryPath& path) {
  if (!subKey || !*subKey) {
    return Code(ERROR_SUCCESS);
  }
  if (*subKey == L'\\') {
    return Code(ERROR_BAD_PATHNAME);
  }
  std::wstring part;
  for (const wchar_t* at = subKey;; ++at) {
    if (*at == L'\\' || *at == L'\0') {
      if (part.size() > kLongestKeyName) {
        return Code(ERROR_INVALID_PARAMETER);
      }
      if (!part.empty()) {
        path.push_back(part);
      }
      part.clear();
      if (*at == L'\0') {
        return Code(ERROR_SUCCESS);
      }
    } else {
      part += *at;
    }
  }
}

// Resolves `key` plus `subKey`, checking that the handle grants `needed`.
LONG Target(HKEY key, const wchar_t* subKey, REGSAM needed, KeyRef& target) {
  auto resolved = Resolve(key);
  if (!resolved) {
    return Code(ERROR_INVALID_HANDLE);
  }
  if ((resolved->access & needed) != needed) {
    return Code(ERROR_ACCESS_DENIED);
  }
  target = *resolved;
  return AppendSubKey(subKey, target.path);
}

CRegistryStore& StoreOf(const KeyRef& key) { return CRegistryStore::For(key.root); }

// Runs `use` on the key a handle stands for, under the store's shared lock;
// ERROR_KEY_DELETED when the key was deleted since the handle was opened.
template <typename Use>
LONG ReadKey(HKEY key, REGSAM needed, Use use) {
  KeyRef target;
  if (LONG bad = Target(key, nullptr, needed, target); bad != ERROR_SUCCESS) {
    return bad;
  }
  return StoreOf(target).Read([&](CRegistryTree& tree) {
    CRegistryKeyNode* node = tree.Find(target.path);
    return node ? use(*node) : Code(ERROR_KEY_DELETED);
  });
}

// The same under the exclusive lock, for `change(node, path, edits)`, which lists its edits.
template <typename Change>
LONG ChangeKey(HKEY key, REGSAM needed, Change change) {
  KeyRef target;
  if (LONG bad = Target(key, nullptr, needed, target); bad != ERROR_SUCCESS) {
    return bad;
  }
  return StoreOf(target).Change([&](CRegistryTree& tree, std::vector<RegistryEdit>& edits) {
    CRegistryKeyNode* node = tree.Find(target.path);
    return node ? change(*node, target.path, edits) : Code(ERROR_KEY_DELETED);
  });
}

HKEY NewHandle(const KeyRef& base, REGSAM desired) {
  REGSAM access = desired & ~(KEY_WOW64_64KEY | KEY_WOW64_32KEY);
  return reinterpret_cast<HKEY>(
      CHandleTable::GetInstance().Add(std::make_shared<CRegistryKey>(base.root, base.path, access)));
}

LONG CopyValue(const RegistryValue& value, DWORD* type, BYTE* data, DWORD* cbData) {
  if (type) {
    *type = value.type;
  }
  auto size = static_cast<DWORD>(value.data.size());
  if (!cbData) {
    return data ? Code(ERROR_INVALID_PARAMETER) : Code(ERROR_SUCCESS);
  }
  if (!data) {
    *cbData = size;
    return Code(ERROR_SUCCESS);
  }
  if (*cbData < size) {
    *cbData = size;
    return Code(ERROR_MORE_DATA);
  }
  DWORD capacity = *cbData;
  if (size > 0) std::memcpy(data, value.data.data(), size);
  *cbData = size;
  bool terminated = size >= sizeof(wchar_t) &&
                    std::memcmp(value.data.data() + size - sizeof(wchar_t), L"", sizeof(wchar_t)) == 0;
  if (IsTextType(value.type) && !terminated && capacity - size >= sizeof(wchar_t)) {
    std::memset(data + size, 0, sizeof(wchar_t));
  }
  return Code(ERROR_SUCCESS);
}

LONG CopyName(const std::wstring& name, wchar_t* buffer, DWORD* cchName) {
  if (!buffer || !cchName) {
    return Code(ERROR_INVALID_PARAMETER);
  }
  if (*cchName <= name.size()) {
    return Code(ERROR_MORE_DATA);
  }
  std::wmemcpy(buffer, name.c_str(), name.size() + 1);
  *cchName = static_cast<DWORD>(name.size());
  return Code(ERROR_SUCCESS);
}

LONG DeleteKey(HKEY key, const wchar_t* subKey, bool withSubkeys) {
  KeyRef target;
  if (LONG bad = Target(key, subKey, 0, target); bad != ERROR_SUCCESS) {
    return bad;
  }
  if (target.path.empty()) {
    return Code(ERROR_ACCESS_DENIED);  // a root is not deleted
  }
  return StoreOf(target).Change([&](CRegistryTree& tree, std::vector<RegistryEdit>& edits) {
    RegistryPath parentPath(target.path.begin(), target.path.end() - 1);
    CRegistryKeyNode* parent = tree.Find(parentPath);
    CRegistryKeyNode* node = parent ? parent->Child(target.path.back()) : nullptr;
    if (!node) {
      return Code(ERROR_FILE_NOT_FOUND);
    }
    if (!withSubkeys && !node->Children().empty()) {
      return Code(ERROR_ACCESS_DENIED);
    }
    edits.push_back({RegistryEdit::Kind::DeleteKey, target.path, {}});
    return Code(ERROR_SUCCESS);
  });
}

}  // namespace

}  // namespace orva::win

using namespace orva::win;

LONG RegCreateKeyEx(HKEY key, const wchar_t* subKey, DWORD, wchar_t*, DWORD, REGSAM desired, SECURITY_ATTRIBUTES*,
                    HKEY* result, DWORD* disposition) {
  if (!result) {
    return Code(ERROR_INVALID_PARAMETER);
  }
  KeyRef base;
  REGSAM needed = subKey && *subKey ? KEY_CREATE_SUB_KEY : 0;
  if (LONG bad = Target(key, nullptr, needed, base); bad != ERROR_SUCCESS) {
    return bad;
  }
  KeyRef target = base;
  if (LONG bad = AppendSubKey(subKey, target.path); bad != ERROR_SUCCESS) {
    return bad;
  }
  bool createdAny = false;
  LONG status = StoreOf(target).Change([&](CRegistryTree& tree, std::vector<RegistryEdit>& edits) {
    if (!tree.Find(base.path)) {
      return Code(ERROR_KEY_DELETED);
    }
    createdAny = !tree.Find(target.path);
    if (createdAny) {
      edits.push_back({RegistryEdit::Kind::CreateKey, target.path, {}});
    }
    return Code(ERROR_SUCCESS);
  });
  if (status != ERROR_SUCCESS) {
    return status;
  }
  if (disposition) {
    *disposition = createdAny ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  }
  *result = NewHandle(target, desired);
  return Code(ERROR_SUCCESS);
}

LONG RegOpenKeyEx(HKEY key, const wchar_t* subKey, DWORD, REGSAM desired, HKEY* result) {
  if (!result) {
    return Code(ERROR_INVALID_PARAMETER);
  }
  KeyRef target;
  if (LONG bad = Target(key, subKey, 0, target); bad != ERROR_SUCCESS) {
    return bad;
  }
  LONG status = StoreOf(target).Read([&](CRegistryTree& tree) {
    return tree.Find(target.path) ? Code(ERROR_SUCCESS) : Code(ERROR_FILE_NOT_FOUND);
  });
  if (status == ERROR_SUCCESS) {
    *result = NewHandle(target, desired);
  }
  return status;
}

LONG RegCloseKey(HKEY key) {
  if (!Resolve(key)) {
    return Code(ERROR_INVALID_HANDLE);
  }
  CHandleTable::GetInstance().Close(reinterpret_cast<HANDLE>(key));  // a root is not in the table: nothing to close
  return Code(ERROR_SUCCESS);
}

LONG RegQueryValueEx(HKEY key, const wchar_t* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* cbData) {
  return ReadKey(key, KEY_QUERY_VALUE, [&](CRegistryKeyNode& node) {
    const RegistryValue* value = node.Value(valueName ? valueName : L"");
    return value ? CopyValue(*value, type, data, cbData) : Code(ERROR_FILE_NOT_FOUND);
  });
}

LONG RegSetValueEx(HKEY key, const wchar_t* valueName, DWORD, DWORD type, const BYTE* data, DWORD cbData) {
  if (!data && cbData > 0) {
    return Code(ERROR_INVALID_PARAMETER);
  }
  if (IsTextType(type)) {
    cbData -= cbData % sizeof(wchar_t);  // text is whole characters
  }
  RegistryValue value{valueName ? valueName : L"", type, std::vector<uint8_t>(data, data + cbData)};
  return ChangeKey(key, KEY_SET_VALUE,
                   [&](CRegistryKeyNode& node, const RegistryPath& path, std::vector<RegistryEdit>& edits) {
                     const RegistryValue* existing = node.Value(value.name);
                     if (!existing || existing->type != value.type || existing->data != value.data) {
                       edits.push_back({RegistryEdit::Kind::SetValue, path, std::move(value)});
                     }
                     return Code(ERROR_SUCCESS);
                   });
}

LONG RegDeleteValue(HKEY key, const wchar_t* valueName) {
  std::wstring name = valueName ? valueName : L"";
  return ChangeKey(key, KEY_SET_VALUE,
                   [&](CRegistryKeyNode& node, const RegistryPath& path, std::vector<RegistryEdit>& edits) {
                     if (!node.Value(name)) {
                       return Code(ERROR_FILE_NOT_FOUND);
                     }
                     edits.push_back({RegistryEdit::Kind::DeleteValue, path, {name, 0, {}}});
                     return Code(ERROR_SUCCESS);
                   });
}

LONG RegDeleteKey(HKEY key, const wchar_t* subKey) { return DeleteKey(key, subKey, false); }

LSTATUS SHDeleteKey(HKEY key, const wchar_t* subKey) { return DeleteKey(key, subKey, true); }

LONG RegEnumKey(HKEY key, DWORD index, wchar_t* name, DWORD cchName) {
  return RegEnumKeyEx(key, index, name, &cchName, nullptr, nullptr, nullptr, nullptr);
}

LONG RegEnumKeyEx(HKEY key, DWORD index, wchar_t* name, DWORD* cchName, DWORD*, wchar_t* keyClass, DWORD* cchClass,
                  FILETIME* lastWriteTime) {
  if (keyClass && cchClass && *cchClass > 0) {
    keyClass[0] = L'\0';
    *cchClass = 0;
  }
  if (lastWriteTime) {
    *lastWriteTime = FILETIME{};
  }
  return ReadKey(key, KEY_ENUMERATE_SUB_KEYS, [&](CRegistryKeyNode& node) {
    if (index >= node.Children().size()) {
      return Code(ERROR_NO_MORE_ITEMS);
    }
    return CopyName(node.Children()[index]->Name(), name, cchName);
  });
}

LONG RegEnumValue(HKEY key, DWORD index, wchar_t* valueName, DWORD* cchValueName, DWORD*, DWORD* type, BYTE* data,
                  DWORD* cbData) {
  return ReadKey(key, KEY_QUERY_VALUE, [&](CRegistryKeyNode& node) {
    if (index >= node.Values().size()) {
      return Code(ERROR_NO_MORE_ITEMS);
    }
    const RegistryValue& value = node.Values()[index];
    LONG named = CopyName(value.name, valueName, cchValueName);
    return named != ERROR_SUCCESS ? named : CopyValue(value, type, data, cbData);
  });
}
