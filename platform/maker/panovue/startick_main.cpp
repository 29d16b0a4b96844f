// Stand-in for the VR player's launcher: it becomes the player beside it, with
// the arguments it was given.
#include <unistd.h>

#include <climits>
#include <string>

int main(int, char** argv) {
  char self[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (length <= 0) return 2;
  std::string player(self, static_cast<size_t>(length));
  player = player.substr(0, player.rfind('/') + 1) + "Panovue";
  argv[0] = const_cast<char*>(player.c_str());
  execv(player.c_str(), argv);
  return 3;
}
