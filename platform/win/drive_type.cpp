/*
 * Answers each query by scanning the mount table afresh, so a change in the mounts shows at the
 * next call. GetDriveTypeW turns the path into UTF-8, copies the table's name under the lock,
 * keeps the best mount as it reads line by line and lets Classify judge that one. Between calls
 * only the table's name is kept.
 */
#include "platform/win/drive_type.h"

#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/win/utf8.h"

namespace {

using orva::win::ToUtf8;

// Guards g_tablePath only; the table itself is read after the lock is released.
std::mutex g_tableLock;
std::string g_tablePath;

const std::set<std::string_view> kRemoteTypes = {"nfs",   "nfs4",      "cifs", "smb3", "smbfs", "sshfs",
                                                   "fuse.sshfs", "9p", "afs",  "ceph", "glusterfs", "davfs",
                                                   "fuse.davfs2", "fuse.rclone"};
const std::set<std::string_view> kDiscTypes = {"iso9660", "udf"};
const std::set<std::string_view> kPseudoTypes = {"proc",   "sysfs",    "devtmpfs", "devpts",   "cgroup", "cgroup2",
                                                  "mqueue", "debugfs", "tracefs",  "securityfs", "pstore", "bpf",
                                                  "configfs", "fusectl", "hugetlbfs", "autofs", "binfmt_misc"};

struct SMount {
  std::string point;
  std::string type;
};

// The table escapes blanks and a few other characters as three octal digits.
std::string Unescape(const std::string& field) {
  // "My\040Disk" becomes "My Disk": octal 040 is 32, a blank. A backslash without three octal
  // digits behind it is copied as it stands.
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits = field.substr(i + 1, 3);
      if (digits.find_first_not_of("01234567") == std::string::npos) {
        out += static_cast<char>(std::stoi(digits, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

bool Contains(const std::string& mountPoint, const std::string& path) {
  // The root needs its own case: in "/home" the character after the "/" prefix is 'h', so the test
  // below would refuse it. That test keeps "/mnt/a" from claiming "/mnt/ab".
  if (mountPoint == "/") return true;
  return path.compare(0, mountPoint.size(), mountPoint) == 0 &&
         (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

bool UnderDesktopMedia(const std::string& point) {
  // The arguments swap roles here: the fixed folder is the container and the mount point is the
  // path looked for in it.
  return Contains("/media", point) || Contains("/run/media", point);
}

UINT Classify(const SMount& mount) {
  // The type is judged before the place, so an iso9660 disc under /media is DRIVE_CDROM and not
  // DRIVE_REMOVABLE.
  if (kRemoteTypes.count(mount.type)) return DRIVE_REMOTE;
  if (kDiscTypes.count(mount.type)) return DRIVE_CDROM;
  if (kPseudoTypes.count(mount.type)) return DRIVE_UNKNOWN;
  if (UnderDesktopMedia(mount.point)) return DRIVE_REMOVABLE;
  return DRIVE_FIXED;
}

}  // namespace

UINT GetDriveTypeW(const wchar_t* path) {
  const std::string wanted = path ? ToUtf8(path) : std::string();
  if (wanted.empty() || wanted[0] != '/') return DRIVE_NO_ROOT_DIR;
  std::string tablePath;
  {
    std::lock_guard<std::mutex> lock(g_tableLock);
    tablePath = g_tablePath.empty() ? "/proc/self/mounts" : g_tablePath;
  }
  std::ifstream table(tablePath);
  if (!table) return DRIVE_NO_ROOT_DIR;
  SMount best;
  bool found = false;
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string device, point, type;
    if (!(fields >> device >> point >> type)) continue;
    point = Unescape(point);
    // Only a strictly shorter point loses. For "/home/x", "/home" (5 characters) replaces "/" (1),
    // and a second "/home" line replaces the first.
    if (!Contains(point, wanted) || (found && point.size() < best.point.size())) continue;
    best = {point, type};  // a later mount over the same point hides the earlier one
    found = true;
  }
  return found ? Classify(best) : DRIVE_NO_ROOT_DIR;
}

namespace orva::win {

void SetMountTablePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_tableLock);
  g_tablePath = path;
}

}  // namespace orva::win
