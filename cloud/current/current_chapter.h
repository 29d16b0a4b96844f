// The teaching material and chapter the teacher works in, for the whole
// process: kept here, stored in Setting\Config.ini, restored at start-up, and
// announced as event 1001 (chapter guid, display title, the caller's flag) on
// every change, delivered on the user-interface thread before
// SetCurrentChapter returns.
//
// Changes happen on the user-interface thread; the getters may be called from
// any thread and return copies taken under the state's lock. The process-wide
// chapter tree installed here is owned by whoever made it.
#pragma once

#include <memory>
#include <string>

class CChapterTree;

std::wstring GetCurrentChapterGuid();
std::wstring GetCurrentBookGuid();
std::wstring GetCurrentBookTitle();
// Set by the teaching-material answer; writes BookGuid.
void SetCurrentBook(const std::wstring& guid, const std::wstring& title);
// Whether the course record chose the outside course source.
bool IsVexaSource();
// The course guide's choice of source, until the course record is read again.
void SetVexaSource(bool vexa);

// Stores and writes the guid; true when it was found and announced.
bool SetCurrentChapter(const std::wstring& guid, const std::wstring& title, int flag);
std::wstring GetCurrentChapterTitle();
bool ReapplyCurrentChapter();
// The title of the newly current node; empty when nothing moved.
std::wstring SelectPreviousChapter();
std::wstring SelectNextChapter();
bool GetChapterNavigationState(int& isFirst, int& isLast);

CChapterTree* GetChapterTree();
void ReplaceChapterTree(CChapterTree* tree);
// As ReplaceChapterTree, for a tree nobody else keeps: it stays alive here
// until the next tree is installed.
void AdoptChapterTree(std::unique_ptr<CChapterTree> tree);

bool LoadCategoryAndChapterCaches();
bool SaveCategoryAndChapterCaches();
bool DeleteCategoryCache();
