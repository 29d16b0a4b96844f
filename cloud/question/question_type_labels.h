// The question type labels of the local question pages, read once per run
// from their label file (Package\nodejs\app\prepare\mapping): three arrays of
// {code, type, label, i18n}, whose records get the group of their array. A
// label is the interface language's "i18n" text when there is one, else the
// item's "label". The store answers which type a code or label names, and
// which label and group belong to the question an editor or player address
// shows. User-interface thread only; filled once, then only read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct QuestionTypeLabel {
  int32_t group = 0;
  std::wstring code;
  std::wstring type;
  std::wstring label;
};

// The folder of the question the exercises-editing window holds; that window implements it.
class IExercisesQuestionFolder {
 public:
  virtual ~IExercisesQuestionFolder() = default;
  virtual std::wstring CurrentQuestionFolder() const = 0;
};

class CQuestionTypeLabels {
 public:
  static constexpr int32_t kBasicQuestionGroup = 50006;
  static constexpr int32_t kInteractQuestionGroup = 50007;
  static constexpr int32_t kInteractToolGroup = 50008;

  // The file is tried once per run, whether it could be read or not.
  bool LoadTypeLabels();
  // Reads the labels of `file` in `language` ("zh_CN", "en_US", ...); false when it cannot be opened.
  bool LoadTypeLabelsFrom(const std::wstring& file, const std::string& language);

  std::wstring GetQuestionType(const std::wstring& text);
  // Mode 1: the question lies in the local question data folders; mode 2: in
  // the exercises window's folder. The label is emptied first; the group is
  // changed only when a record is found.
  void ResolveQuestionTypeLabel(int mode, const std::wstring& address, std::wstring& label, int32_t& group);

  void SetExercisesWindow(const IExercisesQuestionFolder* window) { m_exercises = window; }
  const std::vector<QuestionTypeLabel>& Records() const { return m_records; }

 private:
  std::wstring MetadataFileOf(int mode, const std::wstring& address) const;
  bool IsQuestionStoreFile(const std::wstring& file) const;

  std::vector<QuestionTypeLabel> m_records;
  bool m_loaded = false;
  const IExercisesQuestionFolder* m_exercises = nullptr;
};
