// The two tool catalogues' models: an interactive tool of the classroom
// plug-in or of the program itself, and a subject tool (a small web
// application of the local course player) with the type groups and school
// subjects it is sorted under. Groups and subjects hold their tools by
// handle; a tool keeps only the type name of the last group it joined, since
// a handle back to the group would make a cycle that no handle ever frees.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/helpers/model.h"

class CInteractToolModel : public IModel {
 public:
  int32_t kyr_id = 0;
  std::wstring icon;
  bool is_test = false;
  bool use_i18n = true;
  bool is_kyr = true;
};

// The kinds a subject tool's "create_type" gives.
inline constexpr int32_t kSubjectToolKindCalc = 1;
inline constexpr int32_t kSubjectToolKindTool = 24;
inline constexpr int32_t kSubjectToolKindNewWord = 25;
inline constexpr int32_t kSubjectToolKindExperiment = 26;
inline constexpr int32_t kSubjectToolKindWebTool = 35;

class CSubjectToolModel : public IModel {
 public:
  CSubjectToolModel() { kind = kSubjectToolKindTool; }
  std::wstring toolName;
  std::wstring toolKey;
  std::wstring url;
  std::wstring thumbnail;
  std::wstring icon;
  std::wstring option;
  std::wstring pinyin;
  std::wstring md5;
  bool isAddTool = false;
  bool hasEditor = false;
  bool hasInsert = false;
  bool istest = false;
  bool is_entry = false;
  bool full_screen = true;
  bool isToolTop = false;
  std::map<int32_t, int32_t> subjectIds;
  bool inGroup = false;
  std::wstring groupTypeName;
};

class CSubjectToolGroupModel : public IModel {
 public:
  std::wstring typeName;
  int32_t typeId = 0;
  std::vector<ModelHandle<CSubjectToolModel>> tools;

  // Empty for an index outside the list.
  ModelHandle<CSubjectToolModel> GetToolAt(int index) const {
    if (index < 0 || index >= static_cast<int>(tools.size())) return {};
    return tools[static_cast<size_t>(index)];
  }
};

class CSubjectModel : public IModel {
 public:
  int32_t id = 0;
  std::wstring code;
  std::vector<ModelHandle<CSubjectToolModel>> tools;
  std::vector<ModelHandle<CSubjectToolGroupModel>> groups;
};
