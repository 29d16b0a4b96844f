// Entry points for the answers of the course path walk: category relations,
// teaching materials and chapters. They run in the request callbacks on the
// user-interface thread and hand each answer to the tree or the current
// teaching material it belongs to. The category entry points create the
// process-wide category tree on first use.
#pragma once

#include <string>

class CCategoryTree;
class CChapterTree;

// tree always receives the process-wide tree, also when the answer is refused.
int ParseCategoryRelationsAnswer(const char* reply, CCategoryTree** tree, int length, int continuation);
int ParseCategoryRelationsLevelAnswer(const char* reply, int length, const std::wstring& phase,
                                      const std::wstring& grade, const std::wstring& subject,
                                      const std::wstring& edition);
// The first teaching material of the answer becomes the current one (and
// BookGuid). An answer without any leaves the current one as it was: false.
bool ParseTeachingMaterialAnswer(const char* reply, std::wstring& bookGuid, int length);
int ParseChapterTreeAnswer(const char* reply, int length, CChapterTree* tree);
