/*
 * Fills a table of teams by slots with roster indices drawn at random. Start bounds the settings
 * and sorts the students into pools by their picked marks; DrawTeams then works on copies of those
 * pools, so it can run for frame after frame without using them up. Marks are set only when a team
 * is fixed or the result is final, and cleared only while pools are prepared. ChooseCaptains works
 * on the table as last drawn and may consume one more random number.
 */
#include "classroom/team/team_drawing.h"

#include <algorithm>
#include <utility>

// The pools of one frame, drawn down as the slots fill. setAside holds the boys
// that the quota of boys held back, so that a slot nothing else can fill takes one
// of them rather than staying empty.
struct CTeamDrawing::FrameLists {
  Pool girlsMustTake, boysMustTake, boysPool, girlsPool, setAside;
};

CTeamDrawing::CTeamDrawing(RandomSource random) : m_random(std::move(random)) {
  // Until a drawing fills them, the cells must not read as 0, which is a valid roster index.
  for (auto& team : m_table) team.fill(kNoStudent);
}

void CTeamDrawing::AddStudent(const std::wstring& name, int sex, const std::wstring& picture) {
  // The maps point into the roster, so they are rebuilt after it grows.
  m_roster.push_back({name, StudentCount(), sex, picture, 0});
  ++UnpickedOfSex(sex);
  m_boys.clear();
  m_girls.clear();
  // The same split as in UnpickedOfSex, so each counter belongs to the map of its sex.
  for (auto& student : m_roster) (student.sex == 0 ? m_boys : m_girls)[student.index] = &student;
}

// The pointer leads into the roster vector and may dangle after the next AddStudent. An index
// outside the roster, kNoStudent included, gives null.
const RandomTeamStudent* CTeamDrawing::Student(int index) const {
  if (index < 0 || index >= StudentCount()) return nullptr;
  return &m_roster[index];
}

void CTeamDrawing::Start(const TeamDrawSettings& settings) {
  m_settings = settings;
  // The counts index m_table directly later on, so they must stay within its bounds. The marks are
  // left alone, which lets a new drawing prefer students not yet picked.
  m_settings.teamCount = std::clamp(settings.teamCount, 1, kMaxTeams);
  m_settings.membersPerTeam = std::clamp(settings.membersPerTeam, 1, kMaxMembers);
  m_settings.boysPerTeam = std::clamp(settings.boysPerTeam, 0, m_settings.membersPerTeam);
  // Girls get at most the places the boys leave: with 6 members, 4 boys and 5 girls asked for, 2
  // girls remain.
  m_settings.girlsPerTeam = std::clamp(settings.girlsPerTeam, 0, m_settings.membersPerTeam - m_settings.boysPerTeam);
  m_teamsFixed = 0;
  PreparePools();
}

void CTeamDrawing::PreparePools() {
  m_boysMustTake.clear();
  m_girlsMustTake.clear();
  m_boysPool.clear();
  m_girlsPool.clear();
  if (m_settings.noSex) {
    PrepareMixedPools();
    return;
  }
  PrepareSexPools(m_boys, m_unpickedBoys, m_settings.boysPerTeam, m_boysPool, m_boysMustTake);
  PrepareSexPools(m_girls, m_unpickedGirls, m_settings.girlsPerTeam, m_girlsPool, m_girlsMustTake);
}

void CTeamDrawing::PrepareSexPools(const std::map<int, RandomTeamStudent*>& students, int& unpicked, int perTeam,
                                   Pool& pool, Pool& mustTake) {
  // Only teams not yet fixed still need students: 3 teams with 1 fixed and 2 of this sex per team
  // need 4.
  const int need = (m_settings.teamCount - m_teamsFixed) * perTeam;
  if (need <= unpicked) {
    for (const auto& [index, student] : students) {
      if (student->picked == 0) pool.push_back(index);
    }
    return;
  }
  // Too few left out: all of them are taken, the rest drawn from a new cycle. A
  // drawing that needs every student of this sex takes them all and clears nothing.
  const bool all = need >= static_cast<int>(students.size());
  // With 10 students, 3 of them unpicked, and a need of 6, the 3 go to mustTake; the other 7 lose
  // their marks and form the pool, which raises unpicked to 10. The counter must change together
  // with the marks, as it stands for the students whose picked is 0.
  for (const auto& [index, student] : students) {
    if (!all && student->picked != 0) {
      student->picked = 0;
      ++unpicked;
      pool.push_back(index);
    } else {
      mustTake.push_back(index);
    }
  }
}

void CTeamDrawing::PrepareMixedPools() {
  const int need = (m_settings.teamCount - m_teamsFixed) * m_settings.membersPerTeam;
  const bool tooFewLeft = need > m_unpickedBoys + m_unpickedGirls;
  // Both sexes share the boys' two lists here; the girls' lists stay empty, so TakeNext never
  // applies the quota.
  for (const auto* students : {&m_boys, &m_girls}) {
    for (const auto& [index, student] : *students) {
      if (!tooFewLeft) {
        if (student->picked == 0) m_boysPool.push_back(index);
      } else if (student->picked != 0) {
        student->picked = 0;
        ++UnpickedOfSex(student->sex);
        m_boysPool.push_back(index);
      } else {
        m_boysMustTake.push_back(index);
      }
    }
  }
}

void CTeamDrawing::DrawTeams() {
  // Copies, because TakeNext removes what it draws and the next frame must start from the full
  // pools.
  FrameLists lists{m_girlsMustTake, m_boysMustTake, m_boysPool, m_girlsPool, {}};
  // Boys who must be taken already count towards the need: 3 teams of 2 boys with 3 such boys
  // leave 3 to come from the pool.
  int quota = m_settings.noSex ? 0
                               : (m_settings.teamCount - m_teamsFixed) * m_settings.boysPerTeam -
                                     static_cast<int>(m_boysMustTake.size());
  // One slot is filled across the teams before the next slot starts, so when students run out the
  // open teams differ by one member at most.
  for (int slot = 0; slot < m_settings.membersPerTeam; ++slot) {
    for (int team = m_teamsFixed; team < m_settings.teamCount; ++team) m_table[team][slot] = TakeNext(lists, quota);
  }
}

// The must-take lists come first, so students left out earlier get a place before anyone from the
// pools. A random number is used only when a student is taken, not for an empty slot.
int CTeamDrawing::TakeNext(FrameLists& lists, int& quota) {
  if (!lists.girlsMustTake.empty()) return Take(lists.girlsMustTake);
  if (!lists.boysMustTake.empty()) return Take(lists.boysMustTake);
  if (!lists.boysPool.empty()) {
    // Apart, the boys pool gives only the boys the teams still lack; then the girls.
    const bool limited = !m_settings.noSex && !lists.girlsPool.empty();
    if (!limited) return Take(lists.boysPool);
    if (quota > 0) {
      --quota;
      return Take(lists.boysPool);
    }
    // With the quota spent, the remaining boys leave the pool, so the following slots go to the
    // girls until those run out.
    lists.setAside.insert(lists.setAside.end(), lists.boysPool.begin(), lists.boysPool.end());
    lists.boysPool.clear();
  }
  if (!lists.girlsPool.empty()) return Take(lists.girlsPool);
  if (!lists.setAside.empty()) return Take(lists.setAside);
  return kNoStudent;
}

// The list must not be empty, since Draw divides by its size. Erasing keeps the order of the rest,
// on which it depends which student a given random number picks.
int CTeamDrawing::Take(Pool& list) {
  const size_t position = Draw(list.size());
  const int index = list[position];
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
  return index;
}

size_t CTeamDrawing::Draw(size_t count) {
  // The cast to unsigned keeps a negative number usable: -1 becomes 4294967295, which for a count
  // of 10 gives position 5.
  return static_cast<size_t>(static_cast<unsigned>(m_random())) % count;
}

void CTeamDrawing::Mark(int index) {
  if (index < 0 || index >= StudentCount()) return;
  RandomTeamStudent& student = m_roster[index];
  // A student already marked is not counted down twice; MarkResult also passes over teams that
  // FixCurrentTeam has marked before.
  if (student.picked != 0) return;
  student.picked = 1;
  --UnpickedOfSex(student.sex);
}

void CTeamDrawing::FixCurrentTeam() {
  const int team = m_teamsFixed - 1;
  if (team < 0 || team >= m_settings.teamCount) return;
  for (int slot = 0; slot < m_settings.membersPerTeam; ++slot) Mark(m_table[team][slot]);
  // Without this the next frame could place a student of the fixed team in another team as well.
  for (Pool* pool : {&m_boysMustTake, &m_girlsMustTake, &m_boysPool, &m_girlsPool}) RemoveMarked(*pool);
}

void CTeamDrawing::RemoveMarked(Pool& pool) const {
  std::erase_if(pool, [this](int index) { return m_roster[index].picked != 0; });
}

void CTeamDrawing::MarkResult() {
  for (int team = 0; team < m_settings.teamCount; ++team) {
    for (int slot = 0; slot < m_settings.membersPerTeam; ++slot) Mark(m_table[team][slot]);
  }
}

int CTeamDrawing::ChooseCaptains() {
  if (!m_settings.captain || m_settings.membersPerTeam <= 3) return -1;
  // One slot is drawn for all teams alike: with 5 members the number 12 gives slot 2, and each
  // team swaps slot 2 with slot 0. In a mixed drawing slot 0 is kept and no random number is used.
  const int from = m_settings.noSex ? 0 : static_cast<int>(Draw(static_cast<size_t>(m_settings.membersPerTeam)));
  if (from != 0) {
    for (int team = 0; team < m_settings.teamCount; ++team) std::swap(m_table[team][from], m_table[team][0]);
  }
  return from;
}
