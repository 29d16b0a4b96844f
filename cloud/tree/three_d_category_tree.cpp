#include "cloud/tree/three_d_category_tree.h"

#include <json/json.h>

#include <algorithm>

#include "cloud/decode/list_answer.h"

namespace {

C3DCategoryNode* FindBelow(C3DCategoryNode* first, const std::wstring& identifier) {
  for (C3DCategoryNode* node = first; node != nullptr; node = node->nextSibling) {
    if (node->identifier == identifier) {
      return node;
    }
    if (C3DCategoryNode* found = FindBelow(node->firstChild, identifier)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace

void SortItemsByOrderNum(Json::Value& items) {
  if (!items.isArray()) {
    return;
  }
  std::vector<Json::Value> sorted(items.begin(), items.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const Json::Value& a, const Json::Value& b) {
    return IntAt(a, {"order_num"}) < IntAt(b, {"order_num"});
  });
  for (Json::ArrayIndex i = 0; i < sorted.size(); ++i) {
    items[i] = std::move(sorted[i]);
  }
}

C3DCategoryNode* C3DCategoryTree::CreateNode(const std::wstring& identifier, const std::wstring& title,
                                             int32_t orderNumber, const std::wstring& code) {
  auto node = std::make_unique<C3DCategoryNode>();
  node->identifier = identifier;
  node->title = title;
  node->orderNumber = orderNumber;
  node->code = code;
  m_nodes.push_back(std::move(node));
  return m_nodes.back().get();
}

C3DCategoryNode* C3DCategoryTree::AddChild(C3DCategoryNode* parent, C3DCategoryNode* child) {
  if (parent == nullptr || child == nullptr) {
    return parent;
  }
  child->parent = parent;
  (parent->lastChild != nullptr ? parent->lastChild->nextSibling : parent->firstChild) = child;
  parent->lastChild = child;
  return parent;
}

C3DCategoryNode* C3DCategoryTree::FindNodeByIdentifier(const std::wstring& identifier) const {
  return m_root != nullptr ? FindBelow(m_root->firstChild, identifier) : nullptr;
}

C3DCategoryNode* C3DCategoryTree::Parse3DCategoryNode(const Json::Value& item) {
  if (MemberAt(item, {"title"}).isNull() || MemberAt(item, {"zv_code"}).isNull()) {
    return nullptr;
  }
  return CreateNode(TextAt(item, {"identifier"}), TextAt(item, {"title"}), IntAt(item, {"order_num"}),
                    TextAt(item, {"zv_code"}));
}

bool C3DCategoryTree::Build3DCategoryTree(std::string answer) {
  Json::Value root;
  if (!ParseBoundedJson(answer.data(), static_cast<int>(answer.size()), root) ||
      !(root.isNull() || root.isObject())) {
    return false;
  }
  if (m_root == nullptr) {
    m_root = CreateNode(L"", L"", 0, kRootCode);
  }
  Json::Value items = MemberAt(root, {"items"});
  if (!(items.isNull() || items.isArray())) {
    return false;
  }
  SortItemsByOrderNum(items);
  std::vector<const Json::Value*> pending;
  for (const Json::Value& item : items) {
    if (MemberAt(item, {"parent"}).isNull() || MemberAt(item, {"identifier"}).isNull()) {
      continue;
    }
    if (TextAt(item, {"parent"}) == L"ROOT") {
      AddChild(m_root, Parse3DCategoryNode(item));
    } else {
      pending.push_back(&item);
    }
  }
  // Passes until nothing more finds its parent, so a child listed before its
  // parent still joins the tree.
  for (bool placed = true; placed;) {
    placed = false;
    for (auto it = pending.begin(); it != pending.end();) {
      C3DCategoryNode* parent = FindNodeByIdentifier(TextAt(**it, {"parent"}));
      if (parent == nullptr) {
        ++it;
        continue;
      }
      AddChild(parent, Parse3DCategoryNode(**it));
      it = pending.erase(it);
      placed = true;
    }
  }
  return true;
}

bool Parse3DCategoryAnswer(const char* reply, int length, C3DCategoryTree* tree) {
  if (tree == nullptr || reply == nullptr || length <= 0) {
    return false;
  }
  return tree->Build3DCategoryTree(std::string(reply, static_cast<size_t>(length)));
}
