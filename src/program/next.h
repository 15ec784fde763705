// Where the program goes next: every section returns one of these, and the
// shell's loop goes there. No section calls another.
#pragma once

namespace q {

enum class Place {
  MainMenu,
  DataSection,        // the Data Section submenu
  GameSelection,      // game 0: the section's introduction; game n: choose game n
  Analysis,           // the analysis of game n (the matchup in Program::matchup)
  RunThisWeeksGames,  // game 0: the introduction; game n: the stored game n
  PlaysSummary,       // the week stored, the plays shown
  WeekInReview,       // the introduction, the warning for an earlier week, the review
  Quit,               // the quit sequence, then the run ends with `status`
};

struct Next {
  Place place = Place::MainMenu;
  int game = 0;
  int status = 0;

  friend bool operator==(const Next&, const Next&) = default;
};

inline Next GoTo(Place place, int game = 0) { return Next{place, game, 0}; }
// An end of the run that a section hands on (the plays summary's Continue).
// F10 never comes this way: the modal loop unwinds the run to its top.
inline Next QuitWith(int status) { return Next{Place::Quit, 0, status}; }

}  // namespace q
