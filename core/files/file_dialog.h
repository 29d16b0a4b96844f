// The common file dialogs: the open dialogs (one or many files) and the two
// Save-As dialogs for presentations and course files. Every dialog goes
// through one backend, chosen once: the real one runs zenity, tests install a
// scripted one. FileDialogShowing is 1 exactly while a dialog function runs
// (the copy-data handling reads it); dialogs are modal and called on the UI
// thread only.
#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_NONETWORKBUTTON = 0x00020000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;

// Characters the multi-selection result may take, as the caller's buffer would.
inline constexpr size_t kOpenDialogBufferChars = 130000;

extern int FileDialogShowing;

struct SFileFilter {
  std::wstring description;
  std::wstring pattern;  // "*.pptx", or several joined by ';'
  bool operator==(const SFileFilter&) const = default;
};

// "desc" NUL "pattern" NUL ... NUL, the open dialogs' form.
std::vector<SFileFilter> ParseNulSeparatedFilter(const std::wstring& filter);

// A filter whose description is a language text.
struct SLanguageFilter {
  int description;
  const wchar_t* pattern;
};
// The descriptions in the teacher's language; a table without the text still names the kind, by its pattern.
std::vector<SFileFilter> LanguageFilters(std::initializer_list<SLanguageFilter> rows);

struct SFileDialogRequest {
  bool save = false;
  bool multiSelect = false;
  bool folder = false;  // a folder is chosen, not a file
  std::wstring title;
  std::vector<SFileFilter> filters;
  std::wstring initialName;
  std::wstring defaultExtension;  // ".pptx"; added to a saved name typed without one
  DWORD flags = 0;
};

struct SFileDialogAnswer {
  bool confirmed = false;
  std::vector<std::wstring> paths;
  bool readOnly = false;
};

class IFileDialogBackend {
 public:
  virtual ~IFileDialogBackend() = default;
  virtual SFileDialogAnswer Show(const SFileDialogRequest& request) = 0;
};

// Runs zenity (or the program given) with the request's filters and flags.
class CZenityFileDialog : public IFileDialogBackend {
 public:
  explicit CZenityFileDialog(std::string program = "zenity") : m_program(std::move(program)) {}
  SFileDialogAnswer Show(const SFileDialogRequest& request) override;
  std::vector<std::string> ArgumentsFor(const SFileDialogRequest& request) const;

 private:
  std::string m_program;
};

// Answers from a script, oldest first, and keeps every request; an empty
// script answers "cancelled".
class CScriptedFileDialog : public IFileDialogBackend {
 public:
  SFileDialogAnswer Show(const SFileDialogRequest& request) override;
  void Answer(SFileDialogAnswer answer) { m_answers.push_back(std::move(answer)); }
  const std::vector<SFileDialogRequest>& Requests() const { return m_requests; }
  int showingSeen = 0;  // FileDialogShowing while the last dialog was up

 private:
  std::deque<SFileDialogAnswer> m_answers;
  std::vector<SFileDialogRequest> m_requests;
};

// Installs the backend every dialog uses (null restores zenity).
void SetFileDialogBackend(std::shared_ptr<IFileDialogBackend> backend);

// Nonzero when files were chosen (paths appended, nothing cleared); -1 when the
// chosen names overflow the dialog's buffer; 0 when cancelled.
int ShowOpenFileDialog(HWND owner, DWORD flags, const std::wstring& title, const std::wstring& filter,
                       std::vector<std::wstring>& paths);
int ShowOpenSingleFileDialog(bool& readOnly, const std::wstring& title, const std::wstring& filter,
                             std::wstring& path, HWND owner);
// The folder browser: true with the chosen folder's path, false when cancelled.
bool ShowFolderBrowser(HWND owner, const std::wstring& title, std::wstring& folder);
bool ShowSavePresentationDialog(DWORD flags, const std::wstring& initialName, std::wstring& path);
bool ShowSaveCoursewareDialog(const std::wstring& extensionSource, DWORD flags, const std::wstring& initialName,
                              std::wstring& path);
