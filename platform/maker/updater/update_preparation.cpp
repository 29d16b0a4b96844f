#include "platform/maker/updater/update_preparation.h"

#include <filesystem>

#include "core/text/program_paths.h"
#include "platform/maker/updater/staged_files.h"
#include "platform/maker/updater/update_manifest.h"

namespace {

constexpr size_t kSignatureMaxBytes = 256;

std::wstring StagedPath(const SUpdateEntry& entry) { return JoinPath(ProgramPath(L"Temp"), entry.name); }
std::wstring InstalledPath(const SUpdateEntry& entry) { return ProgramPath(entry.name); }

std::string TrimmedLine(const std::string& text) {
  const size_t end = text.find_last_not_of(" \r\n\t");
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

class CPreparation {
 public:
  CPreparation(const CUpdateTransfer& channel, std::wstring folder, CStatusBoard& board)
      : m_channel(channel), m_folder(std::move(folder)), m_board(board) {}

  bool FetchManifest(const std::wstring& publicKey) {
    m_board.ShowState(update_state::kVerifying);
    const std::optional<std::string> text = m_channel.Fetch(m_folder + L"manifest.dat", kManifestMaxBytes);
    const std::optional<std::string> signature = m_channel.Fetch(m_folder + L"manifest.sig", kSignatureMaxBytes);
    if (!text || !signature) return false;
    m_text = *text;
    m_signature = TrimmedLine(*signature);
    m_manifest = ReadSignedManifest(m_text, m_signature, publicKey);
    if (!m_manifest) return false;
    for (const SUpdateEntry& entry : m_manifest->entries) {
      if (!MatchesEntry(InstalledPath(entry), entry)) m_totalBytes += entry.size;
    }
    return true;
  }

  bool DownloadAll() {
    for (const SUpdateEntry& entry : m_manifest->entries) {
      if (MatchesEntry(InstalledPath(entry), entry)) continue;
      if (!DownloadOne(entry)) return false;
      m_doneBytes += entry.size;
    }
    return true;
  }

  bool LeaveReadyFiles() {
    return WriteFileAtomically(ProgramPath(kStagedManifest), m_text) &&
           WriteFileAtomically(ProgramPath(kStagedSignature), m_signature) &&
           WriteFileAtomically(ProgramPath(kHashList), HashListText(*m_manifest));
  }

 private:
  bool DownloadOne(const SUpdateEntry& entry) {
    const std::wstring staged = StagedPath(entry);
    if (MatchesEntry(staged, entry)) return true;
    std::error_code error;
    std::filesystem::create_directories(ToFsPath(staged).parent_path(), error);
    const std::wstring part = staged + L".part";
    const auto progress = [&](uint64_t bytes, double speed) { ShowProgress(entry, bytes, speed); };
    if (!m_channel.Download(m_folder + L"files/" + entry.name, part, entry.size, progress)) return false;
    m_board.Show(update_state::kVerifying, Percent(m_doneBytes + entry.size), 100, entry.name, 0.0f);
    if (!MatchesEntry(part, entry)) {
      // A part with wrong bytes would be resumed wrongly for ever: start it afresh next time.
      std::filesystem::remove(ToFsPath(part), error);
      return false;
    }
    std::filesystem::rename(ToFsPath(part), ToFsPath(staged), error);
    return !error;
  }

  void ShowProgress(const SUpdateEntry& entry, uint64_t bytes, double speed) {
    const int32_t item = entry.size ? static_cast<int32_t>(bytes * 100 / entry.size) : 100;
    m_board.Show(update_state::kDownloading, Percent(m_doneBytes + bytes), item, entry.name,
                 static_cast<float>(speed));
  }

  uint32_t Percent(uint64_t bytes) const {
    return m_totalBytes ? static_cast<uint32_t>(bytes * 100 / m_totalBytes) : 100;
  }

  const CUpdateTransfer& m_channel;
  std::wstring m_folder;
  CStatusBoard& m_board;
  std::string m_text;
  std::string m_signature;
  std::optional<SUpdateManifest> m_manifest;
  uint64_t m_totalBytes = 0;
  uint64_t m_doneBytes = 0;
};

}  // namespace

int PrepareUpdate(const CUpdateTransfer& channel, const std::wstring& channelFolder, const std::wstring& publicKey,
                  CStatusBoard& board) {
  std::error_code error;
  std::filesystem::remove(ToFsPath(ProgramPath(kHashList)), error);
  std::filesystem::create_directories(ToFsPath(ProgramPath(L"Temp")), error);
  CPreparation preparation(channel, channelFolder, board);
  if (!preparation.FetchManifest(publicKey) || !preparation.DownloadAll() || !preparation.LeaveReadyFiles()) {
    board.ShowState(update_state::kFailed);
    return 1;
  }
  board.ShowState(update_state::kReady);
  return 0;
}
