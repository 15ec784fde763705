/*
 * Carries a visit's results between the records of FOOTBALL.DAT and memory. StartVisit takes a
 * copy of the week and season records, and each reviewed game later writes those opening totals
 * back plus whatever the fold adds, so writing game after game does not pile up the same amounts.
 * RecordReviewedGame opens the file, lets ApplyReviewedGame change its image, commits it and then
 * tells the books. The caller must have settled the game and raised gamesReviewed first, since the
 * fold depends on that count.
 */
#include "review/season_update.h"

#include "common/basic.h"
#include "review/ats_record.h"
#include "season/calendar.h"
#include "widgets/write_failure.h"

namespace q {

namespace {

// A team's season points and record against the spread after a game; the
// yards stay as they are.
void AddGame(FootballFile& f, int team, int scored, int allowed, Outcome outcome, bool home) {
  if (team == 0) return;  // a damaged slate number names no record
  TeamRecord t = ReadTeamRecord(f, team);
  // The text is read, raised by one game and written back: "3-2-0   " becomes "4-2-0   " for a
  // team that covered. Unreadable text starts again from 0-0-0.
  t.atsText = AtsRecordText(AddAtsResult(ReadAtsRecord(t.atsText), outcome, home));
  t.stats[4] = t.stats[4] + static_cast<float>(scored);
  t.stats[5] = t.stats[5] + static_cast<float>(allowed);
  WriteTeamRecord(f, team, t);
}

int Count(float value) { return Cint(value); }

// The week's figures as the results panel shows them, for the ledger.
WeekFigures FiguresOf(const WeekResults& w) {
  return {w.plWeek,        Cint(w.picksWon),    Cint(w.picksDecided),
          Cint(w.betsWon), Cint(w.betsDecided), Cint(w.pickTies),
          Cint(w.betTies)};
}

}  // namespace

ReviewVisit StartVisit(const WeekRecord& week, const SeasonRecord& season) {
  ReviewVisit v;
  v.weekAtOpen = week;
  v.seasonAtOpen = season;
  // Four counts of two characters each, in the order in which ApplyReviewedGame joins them; Mid
  // counts positions from 1.
  const std::string& tally = week.weekTally;
  v.week.picksWon = static_cast<float>(ReadTwoCharCount(Mid(tally, 1, 2)));
  v.week.betsWon = static_cast<float>(ReadTwoCharCount(Mid(tally, 3, 2)));
  v.week.betsDecided = static_cast<float>(ReadTwoCharCount(Mid(tally, 5, 2)));
  v.week.picksDecided = static_cast<float>(ReadTwoCharCount(Mid(tally, 7, 2)));
  v.week.plWeek = week.plWeek;
  v.week.betTies = week.betTiesWeek;
  v.week.pickTies = week.pickTiesWeek;
  return v;
}

// Reads the opening copies, not the file, so the current week is not counted among the earlier
// ones once its fold is written.
FoldedResults FoldedOf(const ReviewVisit& v) {
  FoldedResults r;
  r.betsWonBefore = v.weekAtOpen.betsWonBefore;
  r.betsYtd = v.seasonAtOpen.betsYtd;
  r.betTiesYtd = v.seasonAtOpen.betTiesYtd;
  r.pickTiesYtd = v.seasonAtOpen.pickTiesYtd;
  r.picksWonYtd = v.seasonAtOpen.picksWonYtd;
  r.playsYtd = v.seasonAtOpen.playsYtd;
  return r;
}

ReviewRun ReviewRunOf(const Program& p) {
  ReviewRun r;
  r.currentWeek = p.calendar.currentWeek;
  r.lastWeekRun = p.calendar.lastWeekRun;
  r.storedVigorish = p.week.storedVigorish;
  r.resultsMode = p.week.resultsMode;
  r.gamesBet = p.week.gamesBet;
  r.playsCount = p.week.playsCount;
  r.gamesReviewed = p.week.gamesReviewed;
  r.slateGames = p.week.slateGames;
  return r;
}

bool ApplyReviewedGame(FootballFile& f, const ReviewedGame& g, const ReviewVisit& v,
                       const ReviewRun& run) {
  // Scores and results count for the teams only in the regular season.
  if (run.currentWeek <= kLastRegularWeek) {
    AddGame(f, g.visitorTeam, g.visitorScore, g.homeScore, g.outcome, false);
    AddGame(f, g.homeTeam, g.homeScore, g.visitorScore, g.outcome, true);
  }

  // Read first so that the slate record's other fields go back unchanged.
  SlateRecord slate = ReadSlateRecord(f, g.k);
  slate.reviewMark = g.letter;
  WriteSlateRecord(f, g.k, slate);

  const WeekResults& w = v.week;
  std::string tally = TwoCharCount(Count(w.picksWon)) + TwoCharCount(Count(w.betsWon)) +
                      TwoCharCount(Count(w.betsDecided)) + TwoCharCount(Count(w.picksDecided));
  std::string settings = MakeSettings(run.storedVigorish, run.lastWeekRun, run.resultsMode);

  // The fold: the complete week joins the year to date.
  float foldedProfit = 0, foldedBetsWon = 0, foldedBets = 0, foldedBetTies = 0;
  float foldedPickTies = 0, foldedPlaysWon = 0, foldedPlays = 0;
  // A skipped game is not counted as reviewed, so it holds the fold back until it has been settled
  // too.
  const bool fold = run.gamesReviewed == run.slateGames;
  if (fold) {
    foldedProfit = w.plWeek;
    foldedBetsWon = w.betsWon;
    // Ties are part of this count because the year-to-date percentage takes the folded ties off
    // later: 10 bets with 1 tie give 9 decided.
    foldedBets = run.gamesBet;
    foldedPlaysWon = w.picksWon;
    foldedPlays = run.playsCount;
    foldedBetTies = w.betTies;
    foldedPickTies = w.pickTies;
    tally = "00000000";
  }

  WeekRecord week = ReadWeekRecord(f);
  week.weekTally = tally;
  week.plWeek = w.plWeek;
  // Without a fold the added amount is 0 and the opening value is stored again.
  week.plBefore = v.weekAtOpen.plBefore + foldedProfit;
  week.betTiesWeek = w.betTies;
  week.settingsText = settings;
  week.pickTiesWeek = w.pickTies;
  week.betsWonBefore = v.weekAtOpen.betsWonBefore + foldedBetsWon;
  WriteWeekRecord(f, week);

  const SeasonRecord& s0 = v.seasonAtOpen;
  SeasonRecord season;
  season.seasonTextA = s0.seasonTextA;
  season.betsYtd = s0.betsYtd + foldedBets;
  season.betTiesYtd = s0.betTiesYtd + foldedBetTies;
  season.pickTiesYtd = s0.pickTiesYtd + foldedPickTies;
  season.picksWonYtd = s0.picksWonYtd + foldedPlaysWon;
  season.playsYtd = s0.playsYtd + foldedPlays;
  season.seasonTextB = s0.seasonTextB;
  WriteSeasonRecord(f, season);
  return fold;
}

void RecordReviewedGame(Program& p, const ReviewVisit& v, const ReviewedGame& g) {
  FootballFile f;
  std::string error;
  if (!OpenFootballFile(f, p.FilePath("FOOTBALL.DAT"), &error))
    ReportWriteFailure(p, "FOOTBALL.DAT", error);
  bool folded = ApplyReviewedGame(f, g, v, ReviewRunOf(p));
  if (!CommitFootballFile(f, error)) ReportWriteFailure(p, "FOOTBALL.DAT", error);
  // The books are told after the commit, since a failed write has ended the run by then.
  BooksReviewGame(p.books, f, p.calendar, g.k, g.homeScore, g.visitorScore, FiguresOf(v.week),
                  p.context.stderrLines);
  CloseFootballFile(f);
  if (folded) p.week.slateState = 0;
}

}  // namespace q
