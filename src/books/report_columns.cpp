// The columns of the report's tables that more than one form draws: the
// week's card, the verdict, the weeks, the season against the spread, the
// bets, the teams and the ratings.
#include "books/report_columns.h"

#include <cstdio>

#include "books/report_chances.h"
#include "common/shown_text.h"
#include "season/calendar.h"

namespace q {

// Writes the gap, then the text padded on the left for a positive width and on the right for a
// negative one. With {1, 7} the text "+3.50" gets one blank of gap and two of padding, eight
// characters in all. A text longer than its width pushes the rest of its line to the right.
std::string PlacedText(const std::string& text, TextPlace place) {
  // The gap must not be negative: the cast would turn it into a huge count.
  std::string out(static_cast<size_t>(place.gap), ' ');
  const size_t width = static_cast<size_t>(place.width < 0 ? -place.width : place.width);
  // Sizes are unsigned, so the lengths are compared before subtracting; a text wider than its
  // column would otherwise wrap round to an enormous pad. The width counts bytes.
  const size_t pad = text.size() < width ? width - text.size() : 0;
  if (place.width > 0) out.append(pad, ' ');
  out += text;
  if (place.width < 0) out.append(pad, ' ');
  return out;
}

namespace {

// A figure with printf's format; none without it.
ReportCell Figure(const std::optional<double>& v, const char* format) {
  // The format must take exactly one double, since the value goes to printf's variable arguments
  // unchecked.
  return v ? ReportCell(Format(format, *v)) : std::nullopt;
}

// Both ends take the same format, so with "%+.2f" an interval from -1.5 to 2.25 reads "-1.50 to
// +2.25".
ReportCell Range(const std::optional<Interval>& i, const char* format) {
  if (!i) return std::nullopt;
  return Format(format, i->low) + " to " + Format(format, i->high);
}

// A pick that is neither side reads "none". CardPick asks only where the opinion has a margin, so
// "none" means an opinion that takes no side, while "-" means no opinion at all.
std::string PickTeamName(const LedgerGame& g, Pick p) {
  return p == Pick::Home ? TeamName(g.home) : p == Pick::Visitor ? TeamName(g.visitor) : "none";
}

// The line's own row has no picks to count. Tally and VerdictRecord test this first, so that row
// shows a missing cell and not a record of zeros.
bool HasPicks(const VerdictRow& r) { return r.opinion != Opinion::Line; }

// The pointer to member names the count to read, so won, lost and tied share one test for rows
// without picks.
ReportCell Tally(const VerdictRow& r, int PickTally::*count) {
  return HasPicks(r) ? ReportCell(std::to_string(r.picks.*count)) : std::nullopt;
}

// Reads one figure of the comparison with the line through a pointer to member; a row without the
// comparison gives a missing cell for whichever figure is asked.
ReportCell MaeFigure(const VerdictRow& r, double MaeComparison::*figure, const char* format) {
  return r.mae ? ReportCell(Format(format, (*r.mae).*figure)) : std::nullopt;
}

// One end of an interval.
ReportCell End(const std::optional<Interval>& i, double Interval::*end, const char* format) {
  return i ? ReportCell(Format(format, (*i).*end)) : std::nullopt;
}

// The comparison is tested before End is called, because the interval lies inside it and can't be
// reached without it.
ReportCell DiffEnd(const VerdictRow& r, double Interval::*end) {
  return r.mae ? End(r.mae->diffInterval, end, "%.2f") : std::nullopt;
}

ReportCell CardName(const CardLine& r) { return r.opinion.name; }
ReportCell CardMargin(const CardLine& r) { return Figure(r.opinion.margin, "%+.2f"); }
// The margin decides whether there is a cell, not the pick: without a margin the pick says nothing
// about the game.
ReportCell CardPick(const CardLine& r) {
  const CardOpinion& o = r.opinion;
  return o.margin ? ReportCell(PickTeamName(r.game, o.pick)) : std::nullopt;
}
// The chance is held as a fraction and shown as a percentage, so 0.525 goes to PercentText as
// 52.5. CardCoverCsv writes the same chance as the fraction, 0.5250.
ReportCell CardCovers(const CardLine& r) {
  return r.opinion.cover ? ReportCell(PercentText(*r.opinion.cover * 100) + " %") : std::nullopt;
}
ReportCell CardFit(const CardLine& r) {
  return r.opinion.fit ? ReportCell(PercentText(*r.opinion.fit * 100) + " %") : std::nullopt;
}
ReportCell CardValue(const CardLine& r) {
  return r.opinion.value ? ReportCell(MoneyText(*r.opinion.value)) : std::nullopt;
}

ReportCell CardWeek(const CardLine& r) { return std::to_string(r.game.week); }
ReportCell CardGameNumber(const CardLine& r) { return std::to_string(r.game.game); }
ReportCell CardVisitor(const CardLine& r) { return TeamName(r.game.visitor); }
ReportCell CardHome(const CardLine& r) { return TeamName(r.game.home); }
// PlainNumber drops needless decimals, so a spread of 7 reads "7" and one of -3.5 reads "-3.5".
ReportCell CardSpread(const CardLine& r) { return PlainNumber(r.game.spread); }
// The opinion as the verdict's CSV names it.
ReportCell CardOpinionId(const CardLine& r) {
  // The card's shown name is matched as text and turned into the verdict's identifier, so rows of
  // the two CSVs can be joined. A name not listed here goes through unchanged: when an opinion's
  // name on the card changes, the matching test must change with it.
  const std::string name = r.opinion.name;
  if (name == "Points/Yard") return OpinionName(Opinion::PointsPerYard);
  if (name == "Sum/Averages") return OpinionName(Opinion::SumOfAverages);
  if (name == "Elo") return OpinionName(Opinion::Elo);
  return name;
}
// Same margin as CardMargin but without the plus sign: 3.5 is "3.50" in the CSV and "+3.50" where
// it is shown.
ReportCell CardMarginCsv(const CardLine& r) { return Figure(r.opinion.margin, "%.2f"); }
ReportCell CardSide(const CardLine& r) {
  // SideText gives an empty text for a pick of no side, which the test of its first character
  // turns into a missing cell. The CSV then has an empty field where CardPick shows "none".
  const char* side = SideText(SideOfPick(r.opinion.pick));
  return r.opinion.margin && *side ? ReportCell(side) : std::nullopt;
}
ReportCell CardCoverCsv(const CardLine& r) { return Figure(r.opinion.cover, "%.4f"); }
ReportCell CardFitCsv(const CardLine& r) { return Figure(r.opinion.fit, "%.4f"); }
ReportCell CardValueCsv(const CardLine& r) { return Figure(r.opinion.value, "%.2f"); }

}  // namespace

// Built once, on the first call, and handed out by reference. The order of the lines is the order
// within each form, so CSV and shown columns can stand side by side without affecting each other.
// A figure has two lines where the CSV needs another cell function than the tables, as with
// "Margin" and "margin". The short text headings fit the eight characters their columns allow.
const ReportColumns<CardLine>& CardColumns() {
  static const ReportColumns<CardLine> kColumns = {
      {"week", "n", CardWeek, kInCsv},
      {"game", "n", CardGameNumber, kInCsv},
      {"visitor_name", "", CardVisitor, kInCsv},
      {"home_name", "", CardHome, kInCsv},
      {"spread", "n", CardSpread, kInCsv},
      {"opinion", "", CardOpinionId, kInCsv},
      {"Opinion", "", CardName, kShown, {4, -13}},
      {"Margin", "n", CardMargin, kShown, {1, 7}},
      {"margin", "n", CardMarginCsv, kInCsv},
      {"Pick", "", CardPick, kShown, {2, -14}},
      {"pick", "", CardSide, kInCsv},
      {"Covers, at its word", "n", CardCovers, kShown, {1, 8}, nullptr, nullptr, "Its word"},
      {"pick_cover", "n", CardCoverCsv, kInCsv},
      {"Covers, on the line", "n", CardFit, kShown, {1, 8}, nullptr, nullptr, "On line"},
      {"pick_cover_fit", "n", CardFitCsv, kInCsv},
      {"EV of $100", "n", CardValue, kShown, {1, 11}},
      {"pick_ev", "n", CardValueCsv, kInCsv},
  };
  return kColumns;
}

namespace {

using R = VerdictRow;
ReportCell VerdictName(const R& r) { return OpinionName(r.opinion); }
ReportCell VerdictGameCount(const R& r) { return std::to_string(r.games); }
// One cell for the text and the page, such as "9-6-1"; the CSV takes the three counts as separate
// fields through VerdictWon, VerdictLost and VerdictTied.
ReportCell VerdictRecord(const R& r) {
  if (!HasPicks(r)) return std::nullopt;
  return Format("%d-%d-%d", r.picks.won, r.picks.lost, r.picks.tied);
}
ReportCell VerdictWon(const R& r) { return Tally(r, &PickTally::won); }
ReportCell VerdictLost(const R& r) { return Tally(r, &PickTally::lost); }
ReportCell VerdictTied(const R& r) { return Tally(r, &PickTally::tied); }
// The percentage is already on a scale of 100 here, unlike the card's chances, so it is not
// multiplied again. The interval's ends below are treated the same way.
ReportCell VerdictPercent(const R& r) {
  return r.percent ? ReportCell(PercentText(*r.percent)) : std::nullopt;
}
ReportCell VerdictWilson(const R& r) {
  return r.wilson ? ReportCell(PercentText(r.wilson->low) + " to " + PercentText(r.wilson->high))
                  : std::nullopt;
}
ReportCell VerdictWilsonLow(const R& r) {
  return r.wilson ? ReportCell(PercentText(r.wilson->low)) : std::nullopt;
}
ReportCell VerdictWilsonHigh(const R& r) {
  return r.wilson ? ReportCell(PercentText(r.wilson->high)) : std::nullopt;
}
ReportCell VerdictMae(const R& r) { return MaeFigure(r, &MaeComparison::mae, "%.2f"); }
ReportCell VerdictLineMae(const R& r) { return MaeFigure(r, &MaeComparison::lineMae, "%.2f"); }
ReportCell VerdictDiff(const R& r) { return MaeFigure(r, &MaeComparison::diff, "%+.2f"); }
// The CSV leaves off the plus sign that VerdictDiff shows; the value and its two decimals are the
// same.
ReportCell VerdictDiffCsv(const R& r) { return MaeFigure(r, &MaeComparison::diff, "%.2f"); }
ReportCell VerdictDiffRange(const R& r) {
  return r.mae ? Range(r.mae->diffInterval, "%+.2f") : std::nullopt;
}
ReportCell VerdictDiffLow(const R& r) { return DiffEnd(r, &Interval::low); }
ReportCell VerdictDiffHigh(const R& r) { return DiffEnd(r, &Interval::high); }
ReportCell VerdictBrier(const R& r) { return Figure(r.brier, "%.4f"); }
ReportCell VerdictLabel(const R& r) { return OpinionLabel(r.opinion); }
ReportCell VerdictWeight(const R& r) { return Figure(r.weight, "%.4f"); }
// Shown to two decimals with SignedText, while VerdictWeight gives the CSV four, so the CSV can
// tell apart weights that look equal in the table.
ReportCell VerdictWeightShown(const R& r) {
  return r.weight ? ReportCell(SignedText(*r.weight, 2)) : std::nullopt;
}
ReportCell VerdictWeightRange(const R& r) {
  if (!r.weight95) return std::nullopt;
  return SignedText(r.weight95->low, 2) + " to " + SignedText(r.weight95->high, 2);
}
ReportCell VerdictWeightLow(const R& r) { return End(r.weight95, &Interval::low, "%.4f"); }
ReportCell VerdictWeightHigh(const R& r) { return End(r.weight95, &Interval::high, "%.4f"); }
// The scores come in pairs: the two "word" cells read the scores of the chances taken at an
// opinion's word, the two "line" cells those of the chances fitted to the line.
ReportCell BrierWord(const R& r) { return Figure(r.brierCover, "%.4f"); }
ReportCell LossWord(const R& r) { return Figure(r.logLossCover, "%.4f"); }
ReportCell BrierLine(const R& r) { return Figure(r.brierFit, "%.4f"); }
ReportCell LossLine(const R& r) { return Figure(r.logLossFit, "%.4f"); }

}  // namespace

// One list feeds the CSV, three text tables and two page tables; a caller picks a table by passing
// its bit as the form. Opinion stands twice because the third text table needs its own, narrower
// first column. Headings such as "95 % interval" repeat, so columns can't be looked up by heading.
const ReportColumns<VerdictRow>& VerdictColumns() {
  constexpr unsigned kBoth = kInEvery | kInTextSecond;  // in both text tables
  // The page draws the margins in the same table as the record, while the text moves them to its
  // second.
  constexpr unsigned kMargins = kInTextSecond | kInPage;
  // Columns that differ between the CSV and the tables clear the CSV's bit with & ~kInCsv. Without
  // that, the CSV would gain a second opinion field and rounded weights.
  constexpr unsigned kChances = kInTextThird | kInPageSecond | kInCsv;
  static const ReportColumns<VerdictRow> kColumns = {
      {"opinion", "", VerdictName, kInCsv},
      {"Opinion", "", VerdictLabel, kShown | kInTextSecond, {0, -20}},
      {"Games", "n", VerdictGameCount, kBoth, {1, 5}, nullptr, "games"},
      {"W-L-T", "n", VerdictRecord, kShown, {1, 10}},
      {"won", "", VerdictWon, kInCsv},
      {"lost", "", VerdictLost, kInCsv},
      {"tied", "", VerdictTied, kInCsv},
      {"Won %", "n", VerdictPercent, kInEvery, {1, 6}, nullptr, "percent"},
      {"95 % interval", "n", VerdictWilson, kShown, {2, 0}},
      {"low95", "", VerdictWilsonLow, kInCsv},
      {"high95", "", VerdictWilsonHigh, kInCsv},
      {"MAE", "n", VerdictMae, kMargins | kInCsv, {1, 6}, nullptr, "mae"},
      {"Line MAE", "n", VerdictLineMae, kMargins | kInCsv, {1, 8}, nullptr, "line_mae"},
      {"Diff.", "n", VerdictDiff, kMargins, {1, 7}},
      {"mae_diff", "", VerdictDiffCsv, kInCsv},
      {"95 % interval", "n", VerdictDiffRange, kMargins, {2, -16}},
      {"mae_diff_low95", "", VerdictDiffLow, kInCsv},
      {"mae_diff_high95", "", VerdictDiffHigh, kInCsv},
      {"Brier", "n", VerdictBrier, kMargins | kInCsv, {1, 7}, nullptr, "brier"},
      {"Opinion", "", VerdictLabel, kChances & ~kInCsv, {0, -13}},
      {"weight", "", VerdictWeight, kInCsv},
      {"Weight", "n", VerdictWeightShown, kChances & ~kInCsv, {1, 6}},
      {"weight_low95", "", VerdictWeightLow, kInCsv},
      {"weight_high95", "", VerdictWeightHigh, kInCsv},
      {"95 % interval", "n", VerdictWeightRange, kChances & ~kInCsv, {2, -14}},
      {"Brier, word", "n", BrierWord, kChances, {1, 6}, nullptr, "brier_cover", "Brier"},
      {"Log loss, word", "n", LossWord, kChances, {1, 8}, nullptr, "log_loss_cover", "Log loss"},
      {"Brier, line", "n", BrierLine, kChances, {1, 9}, nullptr, "brier_fit", "Fit Brier"},
      {"Log loss, line", "n", LossLine, kChances, {1, 12}, nullptr, "log_loss_fit", "Fit log loss"},
  };
  return kColumns;
}

namespace {

// An empty date becomes "-" here and not a missing cell. The two look alike in the text and on the
// page, but a CSV column using this would hold "-" in place of an empty field.
std::string SundayText(const std::string& sunday) {
  return sunday.empty() ? "-" : ShownText(sunday, 10);
}

using W = WeekLine;
ReportCell WeekNumber(const W& w) { return std::to_string(w.week); }
ReportCell WeekSunday(const W& w) { return SundayText(w.sunday); }
ReportCell WeekGames(const W& w) { return std::to_string(w.games); }
// Only zero and above zero are told apart: every positive vigorish reads "10 %".
ReportCell WeekVigorish(const W& w) { return w.vigorish > 0 ? "10 %" : "0 %"; }
ReportCell WeekBets(const W& w) { return RecordText(w.bets); }
ReportCell WeekPl(const W& w) { return MoneyText(w.pl); }
// Gives the page its whole cell. PageCells appends this as it is, adding no class and escaping
// nothing, so the function must return a complete, escaped td. It reads the same field as WeekPl,
// which keeps text and page in step.
std::string WeekPlTd(const W& w) { return MoneyTd(w.pl); }
ReportCell WeekRoi(const W& w) { return RoiText(w.Roi()); }
std::string WeekRoiTd(const W& w) { return RoiTd(w.Roi()); }
ReportCell WeekSeason(const W& w) { return MoneyText(w.cumulative); }
std::string WeekSeasonTd(const W& w) { return MoneyTd(w.cumulative); }
ReportCell WeekPicks(const W& w) { return RecordText(w.picks); }
ReportCell WeekShare(const W& w) { return ShareText(w.picks.Share()); }

}  // namespace

// No column here goes to the CSV. Vig and ROI are for the page only, so Vig has no place in the
// text; ROI's empty braces are there because the page's cell function comes after the text place
// in the initializer.
const ReportColumns<WeekLine>& WeekColumns() {
  static const ReportColumns<WeekLine> kColumns = {
      {"Week", "n", WeekNumber, kShown, {0, 4}},
      {"Sunday", "date", WeekSunday, kShown, {2, -10}},
      {"Games", "n", WeekGames, kShown, {1, 5}},
      {"Vig", "n", WeekVigorish, kInPage},
      {"Bets W-L-T", "n", WeekBets, kShown, {1, 10}},
      {"P/L", "n", WeekPl, kShown, {2, 11}, WeekPlTd},
      {"ROI", "n", WeekRoi, kInPage, {}, WeekRoiTd},
      {"Season", "n", WeekSeason, kShown, {2, 11}, WeekSeasonTd},
      {"Picks W-L-T", "n", WeekPicks, kShown, {1, 11}},
      {"Won %", "n", WeekShare, kShown, {1, 5}},
  };
  return kColumns;
}

// Each line keeps a reference to a record inside b, not a copy, so b must outlive the returned
// lines; calling this with a temporary would leave them dangling. The order here is the order of
// the rows.
std::vector<SidesLine> SidesLines(const Baselines& b) {
  return {{"picks", "QUENTARO's picks", b.picks},
          {"points-yard", "Points/Yard alone", b.pointsYard},
          {"sum-averages", "Sum/Averages alone", b.sumAverages},
          {"home", "Always the home team", b.home},
          {"favourite", "Always the favourite", b.favourite},
          {"underdog", "Always the underdog", b.underdog}};
}

namespace {

ReportCell SidesName(const SidesLine& s) { return s.name; }
ReportCell SidesGames(const SidesLine& s) { return std::to_string(s.record.Played()); }
ReportCell SidesRecord(const SidesLine& s) { return RecordText(s.record); }
ReportCell SidesShare(const SidesLine& s) { return ShareText(s.record.Share()); }

using M = MoneyLine;
ReportCell MoneyName(const M& m) { return m.name; }
ReportCell MoneyBets(const M& m) { return std::to_string(m.money.bets.Played()); }
ReportCell MoneyRecord(const M& m) { return RecordText(m.money.bets); }
ReportCell MoneyRisked(const M& m) { return AmountText(m.money.risked); }
ReportCell MoneyPl(const M& m) { return MoneyText(m.money.pl); }
std::string MoneyPlTd(const M& m) { return MoneyTd(m.money.pl); }
ReportCell MoneyRoi(const M& m) { return RoiText(m.money.Roi()); }
std::string MoneyRoiTd(const M& m) { return RoiTd(m.money.Roi()); }

ReportCell TeamNameCell(const TeamLine& t) { return t.name; }
ReportCell TeamRecord(const TeamLine& t) { return RecordText(t.ats); }

// The team number is the index into the ratings and is not checked, so it must lie within both now
// and start.
double Now(const RatingLine& r) { return r.elo.now[static_cast<size_t>(r.team)]; }
double Start(const RatingLine& r) { return r.elo.start[static_cast<size_t>(r.team)]; }
ReportCell RatingRank(const RatingLine& r) { return std::to_string(r.rank); }
ReportCell RatingTeam(const RatingLine& r) { return std::to_string(r.team); }
ReportCell RatingName(const RatingLine& r) { return TeamName(r.team); }
ReportCell RatingNow(const RatingLine& r) { return Format("%.2f", Now(r)); }
// Subtracts before rounding, so the change can differ by a hundredth from the shown ratings:
// 1500.006 and 1500.004 are written 1500.01 and 1500.00, yet the change is +0.00.
ReportCell RatingChange(const RatingLine& r) { return Format("%+.2f", Now(r) - Start(r)); }
ReportCell RatingStart(const RatingLine& r) { return Format("%.2f", Start(r)); }

}  // namespace

// The empty text heading is not the same as none: TextHeading tests the pointer, so "" leaves 24
// blanks over the names, while nullptr would bring back the page's heading.
const ReportColumns<SidesLine>& SidesColumns() {
  static const ReportColumns<SidesLine> kColumns = {
      {"Sides taken by", "", SidesName, kShown, {0, -24}, nullptr, nullptr, ""},
      {"Games", "n", SidesGames, kShown, {1, 6}, nullptr, nullptr, "Sides"},
      {"W-L-T", "n", SidesRecord, kShown, {1, 10}},
      {"Won %", "n", SidesShare, kShown, {1, 7}},
  };
  return kColumns;
}

// Built anew on each call, since a static list would keep the first caller's headings for every
// later table. The columns hold the two pointers and not copies, so both strings must outlive the
// list. A null textFirst falls back to pageFirst.
ReportColumns<MoneyLine> MoneyColumns(const char* pageFirst, const char* textFirst) {
  return {
      {pageFirst, "", MoneyName, kShown, {0, -22}, nullptr, nullptr, textFirst},
      {"Bets", "n", MoneyBets, kShown, {1, 5}},
      {"W-L-T", "n", MoneyRecord, kShown, {1, 10}},
      {"Risked", "n", MoneyRisked, kShown, {1, 12}},
      {"P/L", "n", MoneyPl, kShown, {1, 12}, MoneyPlTd},
      {"ROI", "n", MoneyRoi, kShown, {1, 8}, MoneyRoiTd},
  };
}

// The conference's name is itself the heading of the first column. Only the pointer is kept, so
// the name must live as long as the list.
ReportColumns<TeamLine> TeamColumns(const char* conference) {
  return {
      {conference, "", TeamNameCell, kShown, {0, -15}},
      {"W-L-T", "n", TeamRecord, kShown, {1, 7}},
  };
}

// Nothing here is drawn on the page. The CSV has the starting rating where the text has the
// change, so a reader of the CSV gets the change by subtracting.
const ReportColumns<RatingLine>& RatingColumns() {
  static const ReportColumns<RatingLine> kColumns = {
      {"Rank", "n", RatingRank, kInText, {0, 4}},
      {"team", "n", RatingTeam, kInCsv},
      {"Team", "", RatingName, kInText | kInCsv, {2, -15}, nullptr, "name"},
      {"Rating", "n", RatingNow, kInText | kInCsv, {1, 8}, nullptr, "rating"},
      {"Change", "n", RatingChange, kInText, {1, 8}},
      {"start_rating", "n", RatingStart, kInCsv},
  };
  return kColumns;
}

}  // namespace q
