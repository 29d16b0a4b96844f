// The assignment behind the random team picker: the class roster with a picked
// mark per student, the draw pools prepared before each drawing, the random fill
// of the member table in every animation frame, the teams fixed one by one, and
// the captains.
//
// The marks last as long as the picker stays open, so repeated drawings take the
// students left out so far first; once too few are left, all of them are taken
// and the rest are drawn from the others, whose marks are cleared for a new cycle.
// With boys and girls apart this holds for each sex on its own.
//
// UI thread only. The random numbers come from the source handed in, reduced
// modulo the size of the list drawn from, in a fixed order, so a scripted source
// reproduces a drawing exactly.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "classroom/team/random_source.h"

struct RandomTeamStudent {
  std::wstring name;  // the student's nick name
  int index = 0;      // position in the class roster
  int sex = 0;        // 0 a boy, any other value a girl
  std::wstring picture;
  int picked = 0;     // placed in a team since the marks were last cleared
};

// What the settings dialog hands over at each start.
struct TeamDrawSettings {
  int teamCount = 1;
  int membersPerTeam = 1;
  int boysPerTeam = 0;   // with boys and girls apart; the two add up to the members
  int girlsPerTeam = 0;
  bool noSex = true;     // draw boys and girls alike
  bool captain = true;
};

class CTeamDrawing {
 public:
  static constexpr int kMaxTeams = 20;
  static constexpr int kMaxMembers = 20;
  static constexpr int kNoStudent = -1;  // a slot no student could fill

  explicit CTeamDrawing(RandomSource random);

  // Appends the next student of the roster, unmarked.
  void AddStudent(const std::wstring& name, int sex, const std::wstring& picture);
  int StudentCount() const { return static_cast<int>(m_roster.size()); }
  const RandomTeamStudent* Student(int index) const;

  // A new drawing: copies the settings (counts bounded by the member table), no
  // team fixed, pools prepared.
  void Start(const TeamDrawSettings& settings);
  void PreparePools();
  // One animation frame: a fresh assignment of every team not yet fixed.
  void DrawTeams();
  // In a drawing of three or more teams: the team just fixed keeps its students,
  // and they leave every pool. Call after IncreaseTeamsFixed.
  int IncreaseTeamsFixed() { return ++m_teamsFixed; }
  void FixCurrentTeam();
  // The result is final: every student in it is marked picked.
  void MarkResult();
  // Moves each team's captain to slot 0; returns the slot the captains came from
  // (0 when they were there already), or -1 when there are no captains.
  int ChooseCaptains();

  int Member(int team, int slot) const { return m_table[team][slot]; }
  int TeamsFixed() const { return m_teamsFixed; }
  const TeamDrawSettings& Settings() const { return m_settings; }

 private:
  using Pool = std::vector<int>;
  struct FrameLists;

  void PrepareSexPools(const std::map<int, RandomTeamStudent*>& students, int& unpicked, int perTeam, Pool& pool,
                       Pool& mustTake);
  void PrepareMixedPools();
  int TakeNext(FrameLists& lists, int& quota);
  int Take(Pool& list);
  // A position in [0, count) from the next random number.
  size_t Draw(size_t count);
  void Mark(int index);
  void RemoveMarked(Pool& pool) const;
  int& UnpickedOfSex(int sex) { return sex == 0 ? m_unpickedBoys : m_unpickedGirls; }

  RandomSource m_random;
  std::vector<RandomTeamStudent> m_roster;
  std::map<int, RandomTeamStudent*> m_boys;
  std::map<int, RandomTeamStudent*> m_girls;
  int m_unpickedBoys = 0;
  int m_unpickedGirls = 0;
  Pool m_boysMustTake, m_girlsMustTake, m_boysPool, m_girlsPool;
  std::array<std::array<int, kMaxMembers>, kMaxTeams> m_table{};
  TeamDrawSettings m_settings;
  int m_teamsFixed = 0;
};
