/*
 * Turns the ledger's game and week rows into one set of season figures, and writes money,
 * percentages and records as text. ComputeReport passes once over the games, adding each to maps
 * keyed by week and by team. CloseWeeks must run after that pass, because it derives the running
 * profit, the season's totals and the best and worst weeks from finished weekly sums. TeamTables
 * then lays the team maps out in conference order. The text functions at the end keep no state and
 * round before choosing a sign.
 */
#include "books/report_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "season/calendar.h"

namespace q {

std::optional<double> Record::Share() const {
  if (Decided() == 0) return std::nullopt;
  // Ties stay out of the divisor, so 2-1-5 gives 2/3. Both counts are ints: without the cast the
  // division would give 0.
  return static_cast<double>(won) / Decided();
}

void Record::Add(char result) {
  // Any other letter leaves the record as it was, without an error.
  if (result == 'W') ++won;
  if (result == 'L') ++lost;
  if (result == 'T') ++tied;
}

namespace {

// Shared by the bet, week and season returns so that all three round alike. Comparing in cents
// makes a risk that rounds to $0.00 count as nothing risked. A profit of 100 on 110 gives about
// 0.909.
std::optional<double> ReturnOn(double pl, double risked) {
  if (Cents(risked) <= 0) return std::nullopt;
  return Cents(pl) / Cents(risked);
}

}  // namespace

double Risked(double amount, double vigorish) { return Cents(amount * (1 + vigorish)); }

std::optional<double> Money::Roi() const { return ReturnOn(pl, risked); }

void Money::Add(char result, double risk, double profit) {
  bets.Add(result);
  // Rounding after each addition keeps binary error from building up over many bets.
  risked = Cents(risked + risk);
  pl = Cents(pl + profit);
}

std::optional<double> WeekLine::Roi() const { return ReturnOn(pl, risked); }
std::optional<double> ReportFigures::Roi() const { return ReturnOn(pl, risked); }

char TotalGrade(int underOver, int visitorScore, int homeScore) {
  const int total = visitorScore + homeScore;
  return total > underOver ? 'O' : total < underOver ? 'U' : 'P';
}

Side MethodSide(int visitorScore, int homeScore, double homeSpread) {
  const double margin = homeScore - visitorScore;
  // The spread is the home team's, negative when it is favoured, so its sign is turned to compare
  // with the margin. With a spread of -3, a 20-27 score gives 7 against 3, Home; 24-27 gives 3
  // against 3, no side.
  const double m = -homeSpread;
  if (margin > m) return Side::Home;
  if (margin < m) return Side::Visitor;
  return Side::None;
}

namespace {

void Settle(Record& r, Side side, Cover ats) {
  if (side != Side::None) r.Add(ResultOf(side, ats));
}

Side Favourite(double homeSpread) {
  return homeSpread < 0 ? Side::Home : homeSpread > 0 ? Side::Visitor : Side::None;
}
Side Underdog(double homeSpread) {
  return homeSpread < 0 ? Side::Visitor : homeSpread > 0 ? Side::Home : Side::None;
}

}  // namespace

namespace {

// What one game adds to the bets by side and by team.
void AddBet(ReportFigures& out, std::map<int, Money>& byTeam, const LedgerGame& g, double pl) {
  // The caller must have checked that the game has a bet result and a side: a bet on Side::None
  // would be booked to the visitor below.
  const char result = *g.betResult;
  const double risk = Risked(g.betAmount, g.vigorish);
  BetSides& s = out.sides;
  (g.betSide == Side::Home ? s.home : s.visitor).Add(result, risk, pl);
  // At a spread of 0 Favourite and Underdog both return None, which no bet reaching this point
  // has, so neither record takes it.
  if (g.betSide == Favourite(g.spread)) s.favourite.Add(result, risk, pl);
  if (g.betSide == Underdog(g.spread)) s.underdog.Add(result, risk, pl);
  byTeam[g.betSide == Side::Home ? g.home : g.visitor].Add(result, risk, pl);
}

// What one reviewed game adds to the records against the spread.
void AddReviewed(ReportFigures& out, WeekLine& line, std::map<int, Record>& teams,
                 const LedgerGame& g) {
  // Needs a game whose ats is set; ComputeReport tests that before the call.
  const Cover ats = *g.ats;
  ++out.reviewed;
  Baselines& b = out.season;
  if (g.pick != Side::None) {
    b.picks.Add(ResultOf(g.pick, ats));
    line.picks.Add(ResultOf(g.pick, ats));
  }
  if (g.pyVisitor && g.pyHome)
    Settle(b.pointsYard, MethodSide(*g.pyVisitor, *g.pyHome, g.spread), ats);
  if (g.saVisitor && g.saHome)
    Settle(b.sumAverages, MethodSide(*g.saVisitor, *g.saHome, g.spread), ats);
  Settle(b.home, Side::Home, ats);
  Settle(b.favourite, Favourite(g.spread), ats);
  Settle(b.underdog, Underdog(g.spread), ats);
  teams[g.home].Add(ResultOf(Side::Home, ats));
  teams[g.visitor].Add(ResultOf(Side::Visitor, ats));
  // A game lacking the figure or either score goes ungraded, so the totals can count fewer games
  // than out.reviewed.
  if (g.underOver && g.visitorScore && g.homeScore) {
    const char grade = TotalGrade(*g.underOver, *g.visitorScore, *g.homeScore);
    ++(grade == 'O' ? out.totals.over : grade == 'U' ? out.totals.under : out.totals.push);
  }
}

// The weeks in order with the season's running profit, the season's bets
// and the best and worst weeks.
void CloseWeeks(ReportFigures& out, std::map<int, WeekLine>& byWeek) {
  double running = 0;
  // The map walks the weeks in ascending order, which the running profit depends on.
  for (auto& [week, line] : byWeek) {
    // The week's sum is rounded before it joins the running total, so the printed weeks add up to
    // the printed cumulative: -110 then +100 gives -110 and -10.
    line.pl = Cents(line.pl);
    running = Cents(running + line.pl);
    line.cumulative = running;
    out.bets.won += line.bets.won;
    out.bets.lost += line.bets.lost;
    out.bets.tied += line.bets.tied;
    out.risked += line.risked;
    // A week without bets has a profit of 0 and would otherwise be the best week of a losing
    // season.
    if (line.bets.Played() > 0) {
      // The strict comparison keeps the earlier of two equal weeks.
      if (!out.bestWeek || line.pl > byWeek[*out.bestWeek].pl) out.bestWeek = week;
      if (!out.worstWeek || line.pl < byWeek[*out.worstWeek].pl) out.worstWeek = week;
    }
    out.weeks.push_back(line);
  }
  out.pl = running;
  out.risked = Cents(out.risked);
}

// Every team's record against the spread, and the teams bet on, in
// conference order.
void TeamTables(ReportFigures& out, const std::map<int, Record>& teams,
                const std::map<int, Money>& byTeam) {
  for (int position = 1; position <= kTeams; ++position) {
    TeamLine t;
    t.team = ConferenceTeam(position);
    t.name = TeamName(t.team);
    // A team without a reviewed game keeps 0-0-0 and still gets its line.
    auto found = teams.find(t.team);
    if (found != teams.end()) t.ats = found->second;
    out.teams.push_back(t);
    auto bet = byTeam.find(t.team);
    if (bet != byTeam.end()) out.teamBets.push_back({t.team, t.name, bet->second});
  }
}

}  // namespace

ReportFigures ComputeReport(const std::vector<LedgerGame>& games,
                            const std::vector<LedgerWeek>& weeks) {
  ReportFigures out;
  std::map<int, WeekLine> byWeek;
  std::set<int> weekRows;
  for (const LedgerWeek& w : weeks) {
    // Kept apart from byWeek, which also gains weeks known only from their games.
    weekRows.insert(w.week);
    WeekLine& line = byWeek[w.week];
    line.week = w.week;
    line.sunday = w.sunday;
    line.vigorish = w.vigorish;
  }
  std::map<int, Record> teams;
  std::map<int, Money> byTeam;
  for (const LedgerGame& g : games) {
    ++out.games;
    WeekLine& line = byWeek[g.week];
    // Without its week row a week takes its vigorish from its games.
    if (!weekRows.count(g.week)) line.vigorish = g.vigorish;
    line.week = g.week;
    ++line.games;
    if (g.reviewedAt) ++line.reviewed;
    if (g.betResult && g.betSide != Side::None) {
      // A profit stored in the ledger takes precedence over the one worked out from the result.
      const double pl = g.betPl.value_or(BetPl(*g.betResult, g.betAmount, g.vigorish));
      line.bets.Add(*g.betResult);
      line.risked += Risked(g.betAmount, g.vigorish);
      line.pl += pl;
      AddBet(out, byTeam, g, pl);
    }
    if (g.ats) AddReviewed(out, line, teams, g);
  }
  CloseWeeks(out, byWeek);
  TeamTables(out, teams, byTeam);
  return out;
}

std::string MoneyText(double dollars) {
  const double c = Cents(dollars);
  // Whole cents avoid binary leftovers: 0.29 x 100 is 28.999999999999996, which llround makes 29.
  const long long cents = std::llround(std::fabs(c) * 100.0);
  std::string whole = std::to_string(cents / 100);
  // Commas go in from the right so that the positions still to come don't shift: 1234567 becomes
  // 1234,567 and then 1,234,567.
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3)
    whole.insert(static_cast<size_t>(at), ",");
  char frac[8];
  std::snprintf(frac, sizeof frac, ".%02lld", cents % 100);
  const char* sign = c > 0 ? "+" : c < 0 ? "-" : "";
  return std::string(sign) + "$" + whole + frac;
}

std::string AmountText(double dollars) {
  std::string s = MoneyText(dollars);
  return s[0] == '+' || s[0] == '-' ? s.substr(1) : s;
}

namespace {

// Tenths of a percentage, halves away from zero. A half that binary
// arithmetic left a hair short of itself (100 x 0.5235 is 52.349999...)
// is still a half.
double Tenths(double percent) {
  const double tenths = percent * 10.0;
  const double slack = 1e-9 * std::max(1.0, std::fabs(tenths));
  // The slack pushes away from zero, as round does with halves: 523.4999... becomes 524, while
  // 523.4 stays at 523.
  const double rounded = std::round(tenths + std::copysign(slack, tenths));
  return rounded == 0 ? 0.0 : rounded;  // no "-0.0"
}

}  // namespace

std::string PercentText(double percent) {
  if (!std::isfinite(percent)) return "-";
  char text[48];
  std::snprintf(text, sizeof text, "%.1f", Tenths(percent) / 10.0);
  return text;
}

std::string ShareText(const std::optional<double>& share) {
  return share ? PercentText(*share * 100.0) : "-";
}

std::string BreakEvenText() { return PercentText(kBreakEvenShare * 100.0); }

std::string RoiText(const std::optional<double>& roi) {
  if (!roi) return "-";
  const std::string text = PercentText(*roi * 100.0);
  // Tests the rounded value, so a return of -0.0004 reads "0.0 %" with no sign.
  if (Tenths(*roi * 100.0) == 0) return "0.0 %";
  return (text[0] == '-' ? "" : "+") + text + " %";
}

std::string RecordText(const Record& r) {
  return std::to_string(r.won) + "-" + std::to_string(r.lost) + "-" + std::to_string(r.tied);
}

}  // namespace q
