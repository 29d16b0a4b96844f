// What the exploring teacher can do, as a table with weights, and one chosen
// action written down so it can be done again: a replay or a shrink does the
// written actions, not the seed's choices, so a dropped action leaves the
// others as they were. A control is named by its window's class, its name and
// its place among the window's controls of that name; a replay that finds no
// such control does nothing for that action.
#pragma once

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/explore/shown_controls.h"

namespace orva::test::explore {

enum class EActionKind {
  kClickControl,
  kRightClickControl,
  kDragControl,
  kDragOntoTheSlide,
  kTypeIntoAnEdit,
  kPlayButton,
  kKey,
  kShowClick,
  kShowStroke,
  kCloseWindow,
  kMinimiseWindow,
  kRestoreWindow,
  kResizeWindow,
  kLogin,
  kPhoneLogon,
  kPhoneCommand,
};

// Where an action makes sense: anywhere, outside a show (the frame in front) or during one.
enum class EScene { kAny, kFrame, kShow };

// Whose lesson it is: a teacher's whole one, or one spent on the show's tools (the bar and the windows of its tools),
// who starts her show soon and keeps her hands on it.
enum class EWeights { kLesson, kShowTools };

struct SActionKind {
  EActionKind kind;
  const char* name;
  int weight;
  int showToolsWeight;
  EScene scene;
  // For a key action the keysym names it chooses among, for the phone's action its commands; space apart.
  const char* keys = "";

  int WeightFor(EWeights weights) const { return weights == EWeights::kShowTools ? showToolsWeight : weight; }
};

// The weights named on a command line ("lesson", "show-tools"); false for another name.
bool WeightsNamed(const std::string& name, EWeights& weights);

struct STeacherAction {
  EActionKind kind = EActionKind::kKey;
  std::string windowClass;
  std::string control;
  int occurrence = 0;
  std::string key;    // a keysym name, for the key actions; the command, for the phone's
  std::string words;  // typed, for the edit action
  int x = 0, y = 0;   // a point or offset, a size for the resize, the phone's slide or point in thousandths
  std::string text;   // what the control showed, for the reader of a sequence

  std::string Describe() const;
  // One line of a sequence file, and back; false for a line that names no action.
  std::string ToLine() const;
  static bool FromLine(const std::string& line, STeacherAction& action);
};

const std::vector<SActionKind>& ActionCatalogue();

// Chooses the next action from the seed's generator for what the screen shows now. A teacher looks first at
// what her last action opened: two in three controls chosen are among those that were not there before it, while any are;
// and during a show, two in three are on the show's monitor (nine in ten with the show's tools' weights).
class CActionChooser {
 public:
  CActionChooser(unsigned seed, road::CXDesk& desk, EWeights weights = EWeights::kLesson)
      : m_random(seed), m_desk(desk), m_weights(weights) {}
  // The program's windows a window manager manages are named by their classes (their ids change per start). The
  // phone logs on while it has not, and sends its commands once it has.
  STeacherAction Next(bool inShow, const std::vector<SShownWindow>& windows, const road::SWindowBox& showMonitor,
                      const std::vector<std::string>& managedClasses, bool phoneOn);

 private:
  STeacherAction Choose(bool inShow, const std::vector<SShownWindow>& windows, const road::SWindowBox& showMonitor,
                        const std::vector<std::string>& managedClasses);
  // One choice of a kind and its target; none when the screen shows nothing it fits.
  std::optional<STeacherAction> ChooseOnce(const std::vector<SShownWindow>& windows, const road::SWindowBox& showMonitor,
                                           const std::vector<std::string>& managedClasses);
  int Pick(int bound);
  const SActionKind& ChooseKind(bool inShow);
  // A reachable control of a window chosen first (so a long list does not outweigh every other window), matching the
  // filter; false when none was found in a few tries.
  template <typename Filter>
  bool ChooseControl(const std::vector<SShownWindow>& windows, Filter filter, STeacherAction& action);

  static std::string KeyOf(const SShownWindow& window, const SShownControl& control);
  void RememberShown(const std::vector<SShownWindow>& windows);

  std::mt19937 m_random;
  std::set<std::string> m_shownBefore;
  bool m_preferNew = false;
  bool m_inShow = false;
  bool m_phoneOn = false;
  road::SWindowBox m_showMonitor;
  road::CXDesk& m_desk;
  EWeights m_weights;
};

}  // namespace orva::test::explore
