// The names a team goes by in files from elsewhere: besides its number and
// its name as the program spells it, the club's full name ("New York
// Giants"), its nickname ("Giants"), its city where no other team has it,
// and the usual two- and three-letter abbreviations ("NYG", "SF"). One table
// of the 1993 season's 28 teams; a name is taken in any case, runs of blanks
// counting as one.
#pragma once

#include <string>
#include <vector>

namespace q {

struct TeamMatch {
  int team = 0;  // 1-28; 0 when the name is not taken
  // When team is 0, the two teams of a name they share.
  std::vector<int> shared;
};

// The team a name or a number 1-28 stands for.
TeamMatch MatchTeam(const std::string& name);

// The teams whose names are nearest to one that is not taken, best first
// (at most three; none when nothing is near).
std::vector<int> NearestTeams(const std::string& name);

// Every name taken, team by team, as lines of text.
std::string TeamFormsText();

}  // namespace q
