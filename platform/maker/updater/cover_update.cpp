#include "platform/maker/updater/cover_update.h"

#include <filesystem>
#include <thread>
#include <vector>

#include "core/process/process_lookup.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/maker/updater/staged_files.h"
#include "platform/maker/updater/update_manifest.h"
#include "platform/maker/updater/update_preparation.h"
#include "platform/win/handle_table.h"
#include "platform/win/process.h"

namespace fs = std::filesystem;

namespace {

constexpr wchar_t kProgram[] = L"Orvashow";
constexpr wchar_t kBackupFolder[] = L"Temp\\UpdateBackup";
constexpr auto kExitPoll = std::chrono::milliseconds(100);

bool WaitForProgramExit(std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (CountProcessesOfThisLogin(kProgram) > 0) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kExitPoll);
  }
  return true;
}

std::optional<SUpdateManifest> ReadStagedManifest(const std::wstring& publicKey) {
  const std::optional<std::string> text = ReadWholeFile(ProgramPath(kStagedManifest), kManifestMaxBytes);
  const std::optional<std::string> signature = ReadWholeFile(ProgramPath(kStagedSignature), 256);
  if (!text || !signature) return std::nullopt;
  return ReadSignedManifest(*text, *signature, publicKey);
}

fs::path Staged(const SUpdateEntry& entry) { return ToFsPath(JoinPath(ProgramPath(L"Temp"), entry.name)); }
fs::path Installed(const SUpdateEntry& entry) { return ToFsPath(ProgramPath(entry.name)); }
fs::path Backup(const SUpdateEntry& entry) { return ToFsPath(JoinPath(ProgramPath(kBackupFolder), entry.name)); }

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// The entries whose prepared file is still to be moved; none when a file is neither prepared nor applied.
std::optional<std::vector<SUpdateEntry>> CheckedPendingEntries(const SUpdateManifest& manifest) {
  std::vector<SUpdateEntry> pending;
  for (const SUpdateEntry& entry : manifest.entries) {
    if (Exists(Staged(entry))) {
      if (!MatchesEntry(FromFsPath(Staged(entry)), entry)) return std::nullopt;
      pending.push_back(entry);
    } else if (!MatchesEntry(FromFsPath(Installed(entry)), entry)) {
      return std::nullopt;
    }
  }
  return pending;
}

class CReplacement {
 public:
  bool Apply(const std::vector<SUpdateEntry>& pending) {
    for (const SUpdateEntry& entry : pending) {
      if (!KeepOld(entry) || !MoveNew(entry)) {
        RollBack();
        return false;
      }
    }
    return true;
  }

 private:
  bool KeepOld(const SUpdateEntry& entry) {
    std::error_code error;
    if (!Exists(Installed(entry))) return true;
    fs::create_directories(Backup(entry).parent_path(), error);
    fs::copy_file(Installed(entry), Backup(entry), fs::copy_options::overwrite_existing, error);
    // The new file keeps the rights of the one it replaces (an executable stays one).
    if (!error) fs::permissions(Staged(entry), fs::status(Installed(entry)).permissions(), error);
    return !error;
  }

  bool MoveNew(const SUpdateEntry& entry) {
    std::error_code error;
    fs::create_directories(Installed(entry).parent_path(), error);
    fs::rename(Staged(entry), Installed(entry), error);
    if (error) return false;
    m_replaced.push_back(entry);
    return true;
  }

  void RollBack() {
    for (auto entry = m_replaced.rbegin(); entry != m_replaced.rend(); ++entry) {
      std::error_code error;
      // The kept file goes back over the new one in one step; a file that was new goes.
      if (Exists(Backup(*entry))) {
        fs::rename(Backup(*entry), Installed(*entry), error);
      } else {
        fs::remove(Installed(*entry), error);
      }
    }
  }

  std::vector<SUpdateEntry> m_replaced;
};

void ClearStagedUpdate() {
  std::error_code error;
  for (const wchar_t* file : {kHashList, kStagedManifest, kStagedSignature}) fs::remove(ToFsPath(ProgramPath(file)), error);
  fs::remove_all(ToFsPath(ProgramPath(kBackupFolder)), error);
}

bool ApplyStagedUpdate(const std::wstring& publicKey) {
  const std::optional<SUpdateManifest> manifest = ReadStagedManifest(publicKey);
  const std::optional<std::vector<SUpdateEntry>> pending =
      manifest ? CheckedPendingEntries(*manifest) : std::nullopt;
  if (!pending || !CReplacement().Apply(*pending) ||
      !WriteFileAtomically(ProgramPath(L"version.dat"), WideToUtf8(manifest->version))) {
    // An update that does not check out is dropped, so no later start tries it again.
    ClearStagedUpdate();
    return false;
  }
  ClearStagedUpdate();
  return true;
}

bool StartProgram(const std::wstring& document, bool applied) {
  const std::wstring program = ProgramPath(kProgram);
  std::wstring commandLine =
      std::wstring(kProgram) + L" \"" + document + L"\" " + (applied ? L"success" : L"restart");
  STARTUPINFO startup{};
  PROCESS_INFORMATION started{};
  if (!CreateProcess(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     GetAppDirectory().c_str(), &startup, &started)) {
    return false;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return true;
}

}  // namespace

SCoverOutcome RunCover(const std::wstring& document, const std::wstring& publicKey,
                       std::chrono::milliseconds programExitBound) {
  SCoverOutcome outcome;
  if (!WaitForProgramExit(programExitBound)) return outcome;
  outcome.applied = ApplyStagedUpdate(publicKey);
  outcome.programStarted = StartProgram(document, outcome.applied);
  return outcome;
}

bool IsStagedFileSigned(const std::wstring& name, const std::wstring& publicKey) {
  const std::optional<SUpdateManifest> manifest = ReadStagedManifest(publicKey);
  if (!manifest) return false;
  for (const SUpdateEntry& entry : manifest->entries) {
    if (entry.name == name) return MatchesEntry(JoinPath(ProgramPath(L"Temp"), name), entry);
  }
  return false;
}
