// The team drawing: exact assignments under a scripted random source, the cycles
// of picked marks over repeated drawings, captains, a class too short of one sex,
// and fairness over many seeded drawings.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <set>
#include <vector>

#include "classroom/team/team_drawing.h"

namespace {

// A source that always answers 0 and counts how often it was asked.
struct ZeroSource {
  int calls = 0;
  RandomSource Source() {
    return [this] {
      ++calls;
      return 0;
    };
  }
};

// A class whose boys and girls alternate, boys at the even roster positions,
// unless the first boys are all boys.
void AddClass(CTeamDrawing& drawing, int size, int boys = -1) {
  for (int i = 0; i < size; ++i) {
    const bool boy = boys < 0 ? i % 2 == 0 : i < boys;
    drawing.AddStudent(L"student" + std::to_wstring(i), boy ? 0 : 1, L"");
  }
}

TeamDrawSettings Mixed(int teams, int members, bool captain = false) {
  return {teams, members, 0, 0, true, captain};
}

TeamDrawSettings Apart(int teams, int boys, int girls, bool captain = false) {
  return {teams, boys + girls, boys, girls, false, captain};
}

std::vector<int> TeamOf(const CTeamDrawing& drawing, int team) {
  std::vector<int> members;
  for (int slot = 0; slot < drawing.Settings().membersPerTeam; ++slot) members.push_back(drawing.Member(team, slot));
  return members;
}

// A whole drawing as the picker runs it: frames, teams fixed one by one when
// there are three or more, then captains and the marks of the result.
void RunDrawing(CTeamDrawing& drawing, const TeamDrawSettings& settings) {
  drawing.Start(settings);
  drawing.DrawTeams();
  drawing.DrawTeams();
  if (settings.teamCount >= 3) {
    while (drawing.IncreaseTeamsFixed() < settings.teamCount) {
      drawing.FixCurrentTeam();
      drawing.DrawTeams();
    }
  }
  drawing.ChooseCaptains();
  drawing.MarkResult();
}

std::set<int> Placed(const CTeamDrawing& drawing) {
  std::set<int> placed;
  for (int team = 0; team < drawing.Settings().teamCount; ++team) {
    for (int index : TeamOf(drawing, team)) placed.insert(index);
  }
  return placed;
}

std::set<int> Unpicked(const CTeamDrawing& drawing) {
  std::set<int> unpicked;
  for (int i = 0; i < drawing.StudentCount(); ++i) {
    if (drawing.Student(i)->picked == 0) unpicked.insert(i);
  }
  return unpicked;
}

TEST(TeamDrawingTest, ScriptedSourceGivesTheKnownAssignments) {
  struct Case {
    const char* name;
    int classSize;
    TeamDrawSettings settings;
    std::vector<int> teamA, teamB;
  };
  const Case cases[] = {
      {"boys and girls alike", 6, Mixed(2, 3), {0, 4, 3}, {2, 1, 5}},
      {"boys and girls apart", 8, Apart(2, 2, 2), {0, 4, 1, 5}, {2, 6, 3, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZeroSource zero;
    CTeamDrawing drawing(zero.Source());
    AddClass(drawing, c.classSize);
    drawing.Start(c.settings);
    drawing.DrawTeams();
    EXPECT_EQ(TeamOf(drawing, 0), c.teamA);
    EXPECT_EQ(TeamOf(drawing, 1), c.teamB);
  }
}

TEST(TeamDrawingTest, RepeatedDrawingsTakeTheLeftOutFirst) {
  // Three teams of three from twelve: the three left out lead the next drawing,
  // one in slot 0 of each team, beside six of the nine placed before.
  CTeamDrawing drawing(MakeSeededRandomSource(7));
  AddClass(drawing, 12);
  RunDrawing(drawing, Mixed(3, 3));
  const std::set<int> leftOut = Unpicked(drawing);
  ASSERT_EQ(leftOut.size(), 3u);
  drawing.Start(Mixed(3, 3));
  drawing.DrawTeams();
  std::set<int> leaders;
  for (int team = 0; team < 3; ++team) leaders.insert(drawing.Member(team, 0));
  EXPECT_EQ(leaders, leftOut);
  EXPECT_EQ(Placed(drawing).size(), 9u);

  // Two teams of three from twelve: the second drawing places exactly the other
  // six; the third starts a new cycle over all twelve.
  CTeamDrawing pairs(MakeSeededRandomSource(11));
  AddClass(pairs, 12);
  RunDrawing(pairs, Mixed(2, 3));
  const std::set<int> first = Placed(pairs);
  RunDrawing(pairs, Mixed(2, 3));
  std::set<int> all = first;
  for (int index : Placed(pairs)) EXPECT_TRUE(all.insert(index).second) << index << " placed twice";
  EXPECT_EQ(all.size(), 12u);
  pairs.Start(Mixed(2, 3));
  EXPECT_EQ(Unpicked(pairs).size(), 12u) << "the third drawing clears every mark";
}

TEST(TeamDrawingTest, ApartTheBoysComeBeforeTheGirls) {
  CTeamDrawing drawing(MakeSeededRandomSource(3));
  AddClass(drawing, 16);
  for (int round = 0; round < 5; ++round) {
    drawing.Start(Apart(2, 2, 2));
    drawing.DrawTeams();
    for (int team = 0; team < 2; ++team) {
      const std::vector<int> members = TeamOf(drawing, team);
      for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(drawing.Student(members[slot])->sex == 0, slot < 2) << "team " << team << " slot " << slot;
      }
    }
    drawing.MarkResult();
  }
}

TEST(TeamDrawingTest, CaptainsMoveToTheFirstSlot) {
  {
    // Three members: no captain, and no random number spent on one.
    ZeroSource zero;
    CTeamDrawing drawing(zero.Source());
    AddClass(drawing, 6);
    drawing.Start(Mixed(2, 3, true));
    drawing.DrawTeams();
    const int calls = zero.calls;
    EXPECT_EQ(drawing.ChooseCaptains(), -1);
    EXPECT_EQ(zero.calls, calls);
  }
  {
    // Alike: the captain is whoever the last frame put in slot 0.
    CTeamDrawing drawing(MakeSeededRandomSource(5));
    AddClass(drawing, 10);
    drawing.Start(Mixed(2, 4, true));
    drawing.DrawTeams();
    const std::vector<int> before = TeamOf(drawing, 1);
    EXPECT_EQ(drawing.ChooseCaptains(), 0);
    EXPECT_EQ(TeamOf(drawing, 1), before);
  }
  {
    // Apart: one slot drawn for all teams, swapped with slot 0 in each.
    int answer = 6;  // 6 % 4 = slot 2
    CTeamDrawing drawing([&answer] { return answer; });
    AddClass(drawing, 8);
    drawing.Start(Apart(2, 2, 2, true));
    drawing.DrawTeams();
    const std::vector<int> a = TeamOf(drawing, 0), b = TeamOf(drawing, 1);
    EXPECT_EQ(drawing.ChooseCaptains(), 2);
    EXPECT_EQ(TeamOf(drawing, 0), (std::vector<int>{a[2], a[1], a[0], a[3]}));
    EXPECT_EQ(TeamOf(drawing, 1), (std::vector<int>{b[2], b[1], b[0], b[3]}));
  }
}

TEST(TeamDrawingTest, SlotsTheQuotaCannotFillNeverHoldAStaleStudent) {
  // Four boys, six girls, three already placed in an earlier drawing; the next
  // asks for three boys a team, more than the class has, so every boy is taken
  // and the girls left out cannot fill what remains.
  CTeamDrawing drawing(MakeSeededRandomSource(1));
  AddClass(drawing, 10, 4);
  drawing.Start(Apart(1, 0, 3));
  drawing.DrawTeams();
  drawing.MarkResult();
  drawing.Start(Apart(2, 3, 1));
  for (int frame = 0; frame < 20; ++frame) {
    drawing.DrawTeams();
    std::multiset<int> seen;
    int empty = 0;
    for (int team = 0; team < 2; ++team) {
      for (int index : TeamOf(drawing, team)) {
        if (index == CTeamDrawing::kNoStudent) {
          ++empty;
        } else {
          EXPECT_EQ(seen.count(index), 0u) << index << " in two slots";
          seen.insert(index);
        }
      }
    }
    EXPECT_EQ(seen.size(), 7u) << "four boys and the three girls left out";
    EXPECT_EQ(empty, 1);
  }
  drawing.MarkResult();  // an empty slot marks nobody
  EXPECT_EQ(Unpicked(drawing).size(), 0u);
}

// The chi-square value above which a statistic with df degrees of freedom has a
// chance below 0.1% (Wilson and Hilferty's approximation).
double ChiSquareCritical(int df) {
  const double z = 3.0902;
  const double a = 2.0 / (9.0 * df);
  return df * std::pow(1.0 - a + z * std::sqrt(a), 3);
}

// Sum over the cells of (observed - expected)^2 / expected; empty expectations skipped.
double ChiSquare(const std::vector<double>& observed, const std::vector<double>& expected) {
  double statistic = 0;
  for (size_t i = 0; i < observed.size(); ++i) {
    if (expected[i] > 0) statistic += (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
  }
  return statistic;
}

TEST(TeamDrawingTest, ManyDrawingsSpreadPlacesTeamsAndCaptaincyEvenly) {
  struct Case {
    uint32_t seed;
    int classSize;
    int boys;  // boys first in the roster; -1 alternating
    TeamDrawSettings settings;
  };
  const Case cases[] = {
      {1, 12, -1, Mixed(3, 3, true)},      {2, 12, -1, Mixed(2, 4, true)},  {3, 31, -1, Mixed(5, 4, true)},
      {4, 40, 25, Mixed(4, 6, true)},      {5, 16, -1, Apart(2, 2, 2, true)}, {6, 29, 12, Apart(3, 2, 3, true)},
      {7, 45, 20, Apart(6, 3, 4, true)},   {8, 20, -1, Mixed(1, 7, true)},  {9, 70, 25, Apart(20, 1, 2, true)},
  };
  constexpr int kDrawings = 600;
  for (const auto& c : cases) {
    const TeamDrawSettings& s = c.settings;
    SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", class of " << c.classSize << ", " << s.teamCount
                                    << " teams of " << s.membersPerTeam << (s.noSex ? "" : " apart"));
    CTeamDrawing drawing(MakeSeededRandomSource(c.seed));
    AddClass(drawing, c.classSize, c.boys);
    const int n = c.classSize;
    std::vector<double> placements(n), captaincy(n), inTeam(static_cast<size_t>(n) * s.teamCount);
    for (int round = 0; round < kDrawings; ++round) {
      // Groups drawn on their own: the whole class alike, each sex apart.
      std::vector<std::set<int>> groups(s.noSex ? 1 : 2);
      for (int index : Unpicked(drawing)) groups[s.noSex ? 0 : drawing.Student(index)->sex != 0].insert(index);
      RunDrawing(drawing, s);
      std::set<int> placed;
      for (int team = 0; team < s.teamCount; ++team) {
        const std::vector<int> members = TeamOf(drawing, team);
        for (int slot = 0; slot < s.membersPerTeam; ++slot) {
          const int index = members[slot];
          ASSERT_NE(index, CTeamDrawing::kNoStudent);
          ASSERT_TRUE(placed.insert(index).second) << "round " << round << ": " << index << " placed twice";
          placements[index] += 1;
          inTeam[static_cast<size_t>(index) * s.teamCount + team] += 1;
          if (slot == 0) captaincy[index] += 1;
        }
      }
      for (size_t g = 0; g < groups.size(); ++g) {
        const int slots = s.teamCount * (s.noSex ? s.membersPerTeam : g == 0 ? s.boysPerTeam : s.girlsPerTeam);
        int taken = 0;
        for (int index : groups[g]) taken += placed.count(index) != 0;
        EXPECT_EQ(taken, std::min<int>(slots, static_cast<int>(groups[g].size())))
            << "round " << round << ": the left out are taken first";
      }
    }

    // Placements within each sex (the whole class alike) against their mean.
    for (int sex = 0; sex < (s.noSex ? 1 : 2); ++sex) {
      std::vector<double> observed, expected;
      double total = 0;
      for (int i = 0; i < n; ++i) {
        if (s.noSex || (drawing.Student(i)->sex != 0) == (sex != 0)) {
          observed.push_back(placements[i]);
          total += placements[i];
        }
      }
      expected.assign(observed.size(), total / static_cast<double>(observed.size()));
      EXPECT_LT(ChiSquare(observed, expected), ChiSquareCritical(static_cast<int>(observed.size()) - 1))
          << "placements of " << (sex == 0 ? "boys" : "girls");
    }
    // Each student's teams, and captaincy one in members per team of the placements.
    std::vector<double> expectedTeams(inTeam.size()), expectedCaptaincy(n);
    for (int i = 0; i < n; ++i) {
      for (int team = 0; team < s.teamCount; ++team) {
        expectedTeams[static_cast<size_t>(i) * s.teamCount + team] = placements[i] / s.teamCount;
      }
      expectedCaptaincy[i] = placements[i] / s.membersPerTeam;
    }
    if (s.teamCount > 1) {
      EXPECT_LT(ChiSquare(inTeam, expectedTeams), ChiSquareCritical(n * (s.teamCount - 1))) << "teams";
    }
    if (s.membersPerTeam > 3) {
      EXPECT_LT(ChiSquare(captaincy, expectedCaptaincy), ChiSquareCritical(n - 1)) << "captaincy";
    }
  }
}

TEST(TeamDrawingTest, EveryRunOfTheProgramDrawsDifferently) {
  // Two processes that start fresh each seed the process source from the system.
  auto firstDraws = [] {
    int pipes[2];
    EXPECT_EQ(pipe(pipes), 0);
    const pid_t child = fork();
    if (child == 0) {
      RandomSource source = ProcessRandomSource();
      int draws[4];
      for (int& draw : draws) draw = source();
      const ssize_t written = write(pipes[1], draws, sizeof draws);
      _exit(written == sizeof draws ? 0 : 1);
    }
    close(pipes[1]);
    std::vector<int> draws(4);
    EXPECT_EQ(read(pipes[0], draws.data(), sizeof(int) * draws.size()), static_cast<ssize_t>(sizeof(int) * 4));
    close(pipes[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return draws;
  };
  EXPECT_NE(firstDraws(), firstDraws());
  for (int draw : firstDraws()) EXPECT_GE(draw, 0);
}

}  // namespace
