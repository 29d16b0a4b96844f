/*
 * Takes a command string through three stages: it is split into words, the verb picks a branch,
 * and the branch works on a table of sounds keyed by lower-case alias. Opening reads the whole
 * file into memory and touches no output device; playing copies the wanted stretch out of it and
 * queues that copy as one wave buffer. The table and its sounds are shared by all callers, so one
 * mutex is held from before the first lookup until the answer is returned. Errors found in a
 * command's words are returned before a sound is changed.
 */
#include "platform/wave/mci.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/wave/wav_file.h"
#include "platform/wave/wave_api.h"
#include "platform/win/native_path.h"

namespace {

// One alias: the file's sound and, once played, its output device.
struct SMciSound {
  // The whole file stays here untouched, so each play can cut a different range from it.
  orva::wave::WavContent content;
  HWAVEOUT device = nullptr;
  WAVEHDR header;
  // The copy that header points into while it is queued; change it only after Stop().
  std::vector<char> segment;

  // The reset comes first because a buffer still queued cannot be unprepared. Clearing the header
  // lets the next play fill it afresh. Does nothing before the first play.
  void Stop() {
    if (device == nullptr) return;
    waveOutReset(device);
    if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device, &header, sizeof header);
    header = WAVEHDR{};
  }
  void Close() {
    Stop();
    if (device != nullptr) waveOutClose(device);
    device = nullptr;
  }
  ~SMciSound() { Close(); }
};

// Guards Aliases() and the sounds in it; helpers that use them expect the caller to hold it.
std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::map<std::wstring, std::unique_ptr<SMciSound>>& Aliases() {
  static std::map<std::wstring, std::unique_ptr<SMciSound>> aliases;
  return aliases;
}

// Words of a command, a double-quoted part taken as one word.
std::vector<std::wstring> Words(const std::wstring& command) {
  std::vector<std::wstring> words;
  size_t i = 0;
  while (i < command.size()) {
    while (i < command.size() && std::iswspace(command[i])) ++i;
    if (i >= command.size()) break;
    if (command[i] == L'"') {
      // A quote counts only at the start of a word, and the quoted part may be empty. An unclosed
      // quote yields no words at all, which the caller rejects as too short a command.
      const size_t end = command.find(L'"', i + 1);
      if (end == std::wstring::npos) return {};
      words.push_back(command.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    const size_t start = i;
    while (i < command.size() && !std::iswspace(command[i])) ++i;
    words.push_back(command.substr(start, i - start));
  }
  return words;
}

std::wstring Lower(std::wstring word) {
  for (wchar_t& c : word) c = static_cast<wchar_t>(std::towlower(c));
  return word;
}

std::optional<uint32_t> Milliseconds(const std::wstring& word) {
  // Nine digits give at most 999999999, which fits in 32 bits, so the sum below cannot wrap. Signs
  // and spaces are refused too.
  if (word.empty() || word.size() > 9) return std::nullopt;
  uint32_t value = 0;
  for (wchar_t c : word) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - L'0');
  }
  return value;
}

WAVEFORMATEX FormatOf(const orva::wave::WavFormat& wav) {
  WAVEFORMATEX format;
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = wav.channels;
  format.nSamplesPerSec = wav.rate;
  format.wBitsPerSample = wav.bits;
  // For 16-bit stereo at 44100 Hz: 2 * 16 / 8 = 4 bytes a frame, and so 176400 bytes a second.
  format.nBlockAlign = static_cast<WORD>(wav.channels * wav.bits / 8);
  format.nAvgBytesPerSec = wav.rate * format.nBlockAlign;
  return format;
}

MCIERROR Open(const std::vector<std::wstring>& words) {
  // open <path> alias <name> type waveaudio
  if (words.size() != 6 || Lower(words[2]) != L"alias" || Lower(words[4]) != L"type" ||
      Lower(words[5]) != L"waveaudio") {
    return MCIERR_UNRECOGNIZED_COMMAND;
  }
  // Aliases are matched without regard to case; the path in words[1] keeps its own.
  const std::wstring alias = Lower(words[3]);
  if (Aliases().count(alias) != 0) return MCIERR_DUPLICATE_ALIAS;
  auto sound = std::make_unique<SMciSound>();
  std::string error;
  if (!orva::wave::ReadWavFile(orva::win::NativePath(words[1]), &sound->content, &error)) {
    return MCIERR_FILE_NOT_FOUND;
  }
  // Entered only after the file was read, so a failed open leaves the alias free.
  Aliases()[alias] = std::move(sound);
  return 0;
}

MCIERROR Play(SMciSound& sound, const std::vector<std::wstring>& words) {
  // play <name> [from <ms>] [to <ms>]
  const WAVEFORMATEX format = FormatOf(sound.content.format);
  const uint64_t bytesPerMs = format.nAvgBytesPerSec / 1000;
  const uint64_t length = sound.content.pcm.size();
  uint64_t from = 0;
  // Without a "to" the range runs to the last whole millisecond of the sound.
  uint64_t to = bytesPerMs > 0 ? length / bytesPerMs : 0;
  for (size_t i = 2; i + 1 < words.size(); i += 2) {
    const std::optional<uint32_t> value = Milliseconds(words[i + 1]);
    if (!value) return MCIERR_MISSING_PARAMETER;
    if (Lower(words[i]) == L"from") {
      from = *value;
    } else if (Lower(words[i]) == L"to") {
      to = *value;
    } else {
      return MCIERR_UNRECOGNIZED_COMMAND;
    }
  }
  // Pairs follow the two leading words, so an odd count means a keyword without its number, as in
  // "play bell from".
  if (words.size() % 2 != 0) return MCIERR_MISSING_PARAMETER;
  // At 8000 Hz, 16-bit mono, a millisecond is 16 bytes: from 100 to 250 gives bytes 1600 to 4000.
  // The products need 64 bits, as a nine-digit time would overflow 32.
  const uint64_t begin = from * bytesPerMs;
  const uint64_t end = std::min<uint64_t>(to * bytesPerMs, length);
  // An end past the file was cut to its length, but a start past it is refused. Together these
  // checks ensure begin <= end, which the copy below relies on.
  if (from > to || begin > length) return MCIERR_OUTOFRANGE;
  // Must precede the change of segment, which the device may still be reading.
  sound.Stop();
  if (sound.device == nullptr &&
      waveOutOpen(&sound.device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    // Stop() and Close() take a non-null handle as an open device; null also makes the next play
    // try again.
    sound.device = nullptr;
    return MCIERR_HARDWARE;
  }
  const auto* pcm = reinterpret_cast<const char*>(sound.content.pcm.data());
  sound.segment.assign(pcm + begin, pcm + end);
  // An empty range, such as from 100 to 100, succeeds with nothing queued; the earlier sound has
  // been stopped all the same.
  if (sound.segment.empty()) return 0;
  sound.header.lpData = sound.segment.data();
  sound.header.dwBufferLength = static_cast<DWORD>(sound.segment.size());
  if (waveOutPrepareHeader(sound.device, &sound.header, sizeof sound.header) != MMSYSERR_NOERROR ||
      waveOutWrite(sound.device, &sound.header, sizeof sound.header) != MMSYSERR_NOERROR) {
    return MCIERR_HARDWARE;
  }
  return 0;
}

}  // namespace

MCIERROR mciSendStringW(const wchar_t* command, wchar_t* returnString, UINT returnLength, HWND) {
  if (returnString != nullptr && returnLength > 0) returnString[0] = L'\0';
  if (command == nullptr) return MCIERR_UNRECOGNIZED_COMMAND;
  const std::vector<std::wstring> words = Words(command);
  if (words.size() < 2) return MCIERR_UNRECOGNIZED_COMMAND;
  std::lock_guard<std::mutex> guard(Lock());
  const std::wstring verb = Lower(words[0]);
  if (verb == L"open") return Open(words);
  auto it = Aliases().find(Lower(words[1]));
  // Checked before the alias, so an unknown verb is reported as such even when the alias is
  // unknown too.
  if (verb != L"play" && verb != L"stop" && verb != L"close") return MCIERR_UNRECOGNIZED_COMMAND;
  if (it == Aliases().end()) return MCIERR_INVALID_DEVICE_NAME;
  if (verb == L"play") return Play(*it->second, words);
  if (words.size() != 2) return MCIERR_UNRECOGNIZED_COMMAND;
  if (verb == L"stop") {
    it->second->Stop();
    return 0;
  }
  // Destroying the entry stops the sound and closes its device.
  Aliases().erase(it);
  return 0;
}
