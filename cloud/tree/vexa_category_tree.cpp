#include "cloud/tree/vexa_category_tree.h"

#include <json/json.h>

#include "cloud/decode/list_answer.h"
#include "core/text/string_convert.h"

namespace {

// The answer's "data" object; false when the answer or "data" has the wrong shape.
bool ReadData(const std::string& answer, Json::Value& data) {
  Json::Value root;
  if (!ParseBoundedJson(answer.data(), static_cast<int>(answer.size()), root) ||
      !(root.isNull() || root.isObject())) {
    return false;
  }
  data = MemberAt(root, {"data"});
  return data.isNull() || data.isObject();
}

std::wstring TitleOf(const Json::Value& value) {
  return value.isString() ? Utf8ToWide(value.asString()) : std::wstring();
}

}  // namespace

CVexaTreeNode* CVexaCategoryTree::CreateNode(const std::wstring& code, const std::wstring& title) {
  auto node = std::make_unique<CVexaTreeNode>();
  node->code = code;
  node->title = title;
  m_nodes.push_back(std::move(node));
  return m_nodes.back().get();
}

CVexaTreeNode* CVexaCategoryTree::AddChild(CVexaTreeNode* parent, const std::wstring& code,
                                           const std::wstring& title) {
  CVexaTreeNode* child = CreateNode(code, title);
  child->parent = parent;
  (parent->lastChild != nullptr ? parent->lastChild->nextSibling : parent->firstChild) = child;
  parent->lastChild = child;
  return child;
}

bool CVexaCategoryTree::BuildClassifyTree(std::string answer) {
  Json::Value data;
  const bool shaped = ReadData(answer, data);
  if (m_root == nullptr && shaped) {
    m_root = CreateNode(kClassifyRoot, kClassifyRoot);
  }
  if (!shaped) {
    return false;
  }
  for (const std::string& group : data.getMemberNames()) {
    CVexaTreeNode* groupNode = AddChild(m_root, Utf8ToWide(group), Utf8ToWide(group));
    const Json::Value& entries = data[group];
    if (!entries.isObject()) {
      continue;
    }
    for (const std::string& code : entries.getMemberNames()) {
      AddChild(groupNode, Utf8ToWide(code), TitleOf(entries[code]));
    }
  }
  return true;
}

bool CVexaCategoryTree::BuildMaterialTree(std::string answer) {
  Json::Value data;
  const bool shaped = ReadData(answer, data);
  if (m_root == nullptr && shaped) {
    m_root = CreateNode(kMaterialRoot, kMaterialRoot);
  }
  if (!shaped) {
    return false;
  }
  for (const std::string& first : data.getMemberNames()) {
    const Json::Value& material = data[first];
    CVexaTreeNode* firstNode = AddChild(m_root, Utf8ToWide(first), TitleOf(MemberAt(material, {"title"})));
    const Json::Value& second = MemberAt(material, {"sub"});
    if (!second.isObject()) {
      continue;
    }
    for (const std::string& secondCode : second.getMemberNames()) {
      const Json::Value& secondMaterial = second[secondCode];
      CVexaTreeNode* secondNode =
          AddChild(firstNode, Utf8ToWide(secondCode), TitleOf(MemberAt(secondMaterial, {"title"})));
      const Json::Value& third = MemberAt(secondMaterial, {"sub"});
      if (!third.isObject()) {
        continue;
      }
      for (const std::string& thirdCode : third.getMemberNames()) {
        AddChild(secondNode, Utf8ToWide(thirdCode), TitleOf(third[thirdCode]));
      }
    }
  }
  return true;
}
