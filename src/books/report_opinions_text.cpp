// The opinions as text and CSV: the verdict (--summary), the ratings
// (--ratings) and the week's card (--week).
#include <algorithm>
#include <cmath>
#include <numeric>

#include "books/csv.h"
#include "books/ledger.h"
#include "books/report_columns.h"
#include "books/report_output.h"
#include "common/shown_text.h"
#include "season/calendar.h"

namespace q {

namespace {

// Words wrapped into lines of at most 78 columns; a number keeps its " %".
std::string Wrap(std::string words) {
  // The space before each "%" is swapped for a byte that the word search doesn't split on, and
  // swapped back at the end. Each replaced spot no longer matches, so the search moves on and
  // ends. The length is unchanged, so the width count stays right.
  for (size_t at = words.find(" %"); at != std::string::npos; at = words.find(" %", at))
    words[at] = '\x01';
  std::string out, line;
  size_t at = 0;
  while (at < words.size()) {
    size_t end = words.find(' ', at);
    if (end == std::string::npos) end = words.size();
    const std::string word = words.substr(at, end - at);
    // The 1 is the joining space: a line of 70 takes a word of 7 (78 in all) but not one of 8. A
    // word longer than 78 is not cut; it gets a line to itself.
    if (!line.empty() && line.size() + 1 + word.size() > 78) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  out += line + "\n";
  std::replace(out.begin(), out.end(), '\x01', ' ');
  return out;
}

// The line is the spread itself, so it has no side to take against it.
bool HasPicks(Opinion o) { return o != Opinion::Line; }

}  // namespace

// Sets the 95 % interval against the break-even. At 52.4, an interval of 45.0 to 60.0 straddles it
// and cannot tell, 53.0 to 61.0 is wholly above, 40.0 to 50.0 wholly below. An end that just
// touches the break-even doesn't straddle. Without a percentage or an interval the sentence is
// empty.
std::string RecordSentence(const VerdictRow& r, double breakEven) {
  if (!r.percent || !r.wilson) return "";
  const int n = r.picks.Decided();
  std::string says;
  if (r.wilson->low < breakEven && r.wilson->high > breakEven)
    says = Format("%d picks cannot tell.", n);
  else if (r.wilson->low >= breakEven)
    says = "wholly above " + PercentText(breakEven) + Format(" %%: an edge %d picks show.", n);
  else says = "wholly below " + PercentText(breakEven) + " %: a loss beyond the vigorish.";
  return PercentText(*r.percent) + " % (95 %: " + PercentText(r.wilson->low) + " to " +
         PercentText(r.wilson->high) + " %): " + says;
}

// Serves both the page and the text report, so the sentences are left unescaped and unwrapped:
// VerdictHtml escapes them, VerdictWords wraps them. The order is the break-even, the records, the
// margins, then the chances.
std::vector<std::string> VerdictSentences(const OpinionFigures& o) {
  std::string words = "A side pays from " + PercentText(BreakEvenPercent(0.1)) +
                      " % of decided picks at 10 % vigorish, from 50.0 % at 0 %; this season's "
                      "picks are weighed against " +
                      PercentText(o.breakEven) +
                      " %. The line is the spread itself: its margin is minus the home spread.";
  std::vector<std::string> out = {words};
  for (const VerdictRow& r : o.verdict) {
    // RecordSentence would return an empty string for these rows, leaving a label with nothing
    // after it.
    if (!HasPicks(r.opinion) || !r.percent || !r.wilson) continue;
    out.push_back(std::string(OpinionLabel(r.opinion)) + ": " + RecordSentence(r, o.breakEven));
  }
  for (const VerdictRow& r : o.verdict) {
    if (r.opinion == Opinion::Line || !r.mae || !r.mae->diffInterval) continue;
    const MaeComparison& m = *r.mae;
    // An interval that contains 0 is within chance. For example, a difference of -0.40 with -1.10
    // to +0.30 reads "0.40 points a game closer than the line" and "within chance". The sign goes
    // into the word, so the number itself is printed without it.
    const bool chance = m.diffInterval->low <= 0 && m.diffInterval->high >= 0;
    out.push_back(Format("%s: %.2f points a game %s than the line (95 %%: %+.2f to %+.2f): %s.",
                         OpinionLabel(r.opinion), std::fabs(m.diff),
                         m.diff <= 0 ? "closer" : "further off", m.diffInterval->low,
                         m.diffInterval->high, chance ? "within chance" : "beyond chance"));
  }
  for (const std::string& sentence : ChanceSentences(o.chances)) out.push_back(sentence);
  return out;
}

std::string VerdictWords(const OpinionFigures& o) {
  std::string out;
  // Wrapped one at a time, so each sentence starts on a new line.
  for (const std::string& sentence : VerdictSentences(o)) out += Wrap(sentence);
  return out;
}

// The same rows feed three tables, each with its own set of columns and its own test, so an
// opinion may appear in one and be missing from another. The line is left out of the first, having
// no picks.
std::string VerdictText(const OpinionFigures& o) {
  std::string out = "THE VERDICT: EACH OPINION AGAINST THE SPREAD, OVER THE REVIEWED GAMES\n";
  if (!o.anyReviewed) return out + "no reviewed game yet\n";
  const ReportColumns<VerdictRow>& columns = VerdictColumns();
  out += TextHeading(columns, kInText);
  for (const VerdictRow& r : o.verdict)
    if (HasPicks(r.opinion)) out += TextLine(columns, r, kInText);
  out += "\n" + TextHeading(columns, kInTextSecond);
  for (const VerdictRow& r : o.verdict)
    if (r.mae || r.brier) out += TextLine(columns, r, kInTextSecond);
  // Collected before the heading is written, so that the heading never stands over an empty table.
  std::string chances;
  for (const VerdictRow& r : o.verdict)
    if (r.weight || r.brierCover) chances += TextLine(columns, r, kInTextThird);
  if (!chances.empty())
    out += "\nWEIGHED AGAINST THE LINE; THE CHANCES TAKEN AT THEIR WORD AND ANCHORED ON IT\n" +
           TextHeading(columns, kInTextThird) + chances;
  return out + "\n" + VerdictWords(o);
}

std::string VerdictCsv(const OpinionFigures& o) {
  std::string out = CsvHeader(VerdictColumns());
  // Every row is written, with no test for reviewed games, so the file keeps its shape from the
  // first week on.
  for (const VerdictRow& r : o.verdict) AppendCsvRow(out, VerdictColumns(), r);
  return out;
}

// The teams from the highest rating down (team number for equal ratings).
std::vector<int> RatingOrder(const EloFigures& elo) {
  std::vector<int> teams(kEloTeams);
  std::iota(teams.begin(), teams.end(), 1);
  // The stable sort is what keeps equal ratings in team order; a plain std::sort could place them
  // either way. The chart, the text and the CSV all rank by this function and so agree.
  std::stable_sort(teams.begin(), teams.end(), [&](int a, int b) {
    return elo.now[static_cast<size_t>(a)] > elo.now[static_cast<size_t>(b)];
  });
  return teams;
}

std::string RatingsText(const EloFigures& elo) {
  if (!elo.available) return elo.need + "\n";
  std::string out =
      elo.lastWeek > 0
          ? Format("THE ELO RATINGS AFTER WEEK %d OF 1993 (the previous season and the ledger)\n",
                   elo.lastWeek)
          : std::string(
                "THE ELO RATINGS AFTER THE PREVIOUS SEASON (moved a third of the way "
                "to 1505)\n");
  out += TextHeading(RatingColumns());
  int rank = 0;
  // The rank goes up with every line, so teams with equal ratings still get different ranks.
  for (int t : RatingOrder(elo)) out += TextLine(RatingColumns(), RatingLine{++rank, t, elo});
  return out + "Change: since the season began, after the previous season's revert.\n";
}

std::string RatingsCsv(const EloFigures& elo) {
  std::string out = CsvHeader(RatingColumns());
  // Without ratings the header row still goes out, which leaves a valid CSV with no data; the
  // reason appears only in the text forms.
  if (!elo.available) return out;
  int rank = 0;
  for (int t : RatingOrder(elo)) AppendCsvRow(out, RatingColumns(), RatingLine{++rank, t, elo});
  return out;
}

namespace {

// The bet is told before the scores are looked at, so a game not yet played still shows it. The
// return for a missing score also guards the dereferences after it.
std::string CardResult(const LedgerGame& g) {
  std::string out;
  if (g.betSide != Side::None)
    out += "    Your bet: " + AmountText(g.betAmount) + " on " +
           (g.betSide == Side::Home ? TeamName(g.home) : TeamName(g.visitor)) + "\n";
  else out += "    No bet.\n";
  if (!g.visitorScore || !g.homeScore) return out + "    Not reviewed yet.\n";
  out += Format("    Final: %s %d, %s %d", TeamName(g.visitor).c_str(), *g.visitorScore,
                TeamName(g.home).c_str(), *g.homeScore);
  if (g.ats)
    out += *g.ats == Cover::Push
               ? ", a push"
               : ", " + TeamName(*g.ats == Cover::Home ? g.home : g.visitor) + " covered";
  if (g.betResult)
    out += Format("; the bet %c, %s", *g.betResult, MoneyText(g.betPl.value_or(0)).c_str());
  return out + "\n";
}

}  // namespace

// The card is passed apart from `o`, so it can be that of a week other than `o.cardWeek`; `o` only
// supplies the reason for missing ratings.
std::string WeekCardText(const OpinionFigures& o, const std::vector<CardGame>& card, int week,
                         const std::string& sunday) {
  if (card.empty()) return Format("week %d: no game in the ledger\n", week);
  // The heading's vigorish is read from the first game of the card alone. The empty card has to be
  // turned away before this line.
  const LedgerGame& first = *card.front().game;
  std::string out =
      Format("THE CARD OF WEEK %d (%s), at %s %% vigorish\n", week,
             sunday.empty() ? "-" : ShownText(sunday, 10).c_str(), first.vigorish > 0 ? "10" : "0");
  for (const std::string& note : CardNotes(card)) out += Wrap(note);
  for (const CardGame& c : card) {
    const LedgerGame& g = *c.game;
    out += Format("%2d. %s at %s, %s\n", g.game, TeamName(g.visitor).c_str(),
                  TeamName(g.home).c_str(), SpreadText(g).c_str());
    out += TextHeading(CardColumns());
    for (const CardOpinion& op : c.opinions) out += TextLine(CardColumns(), CardLine{g, op});
    out += "    " + QuentaroPickText(g) + "\n";
    if (!AnyPositiveValue(c)) out += "    No opinion's pick has a positive expected value.\n";
    out += CardResult(g);
  }
  out += Wrap(
      "Its word: the chance that the pick covers, the margin taken at its word. On line: the "
      "chance anchored on the line, weighed by the reviewed games of the weeks before. EV: of "
      "$100 on the pick at the week's vigorish, from the chance on the line.");
  // The reason carries no full stop of its own, so one is added here, as on the page.
  if (!o.elo.available) out += Wrap(o.elo.need + ".");
  return out;
}

std::string WeekCardCsv(const std::vector<CardGame>& card) {
  std::string out = CsvHeader(CardColumns());
  // Each game gives three rows, one per opinion, even where an opinion has no margin.
  for (const CardGame& c : card)
    for (const CardOpinion& op : c.opinions)
      AppendCsvRow(out, CardColumns(), CardLine{*c.game, op});
  return out;
}

}  // namespace q
