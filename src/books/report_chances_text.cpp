// The line-anchored chances as the text report and the verdict's words
// give them.
#include <cmath>

#include "books/report_chances.h"
#include "books/report_output.h"

namespace q {

// Works on the printed text, since rounding is what makes the zero: -0.004 at two decimals prints
// "-0.00", which holds nothing but '-', '0' and '.', and becomes "+0.00". "-0.05" has a 5 and
// keeps its sign.
std::string SignedText(double v, int decimals) {
  std::string text = Format("%+.*f", decimals, v);
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text[0] = '+';
  return text;
}

namespace {

// How a score stands beside the coin's, at the decimals it is shown with.
const char* AgainstCoin(double score, double coin) {
  // Compares in thousandths, as the sentence prints them, so the words never contradict the
  // figures: 0.2504 and 0.2500 both show as 0.250 and are "as well as". A lower score is the
  // better one.
  const long long shown = std::llround(score * 1000), coins = std::llround(coin * 1000);
  return shown > coins ? "worse than" : shown < coins ? "better than" : "as well as";
}

std::string WeightWords(const WeightFit& w) {
  if (w.Games() == 0) return "no game yet weighs this opinion against the line.";
  const Interval i = w.Interval95();
  // Evidence needs an interval wholly on one side of 0; a bound at exactly 0 is none. The test
  // uses the unrounded bounds, so a low of 0.004 counts although it is shown as "+0.00".
  const char* says = i.low > 0    ? "evidence that it knows more than the line"
                     : i.high < 0 ? "evidence that its margins beyond the line point the wrong way"
                                  : "no evidence that it knows more than the line";
  return "the season so far gives it a weight of " + SignedText(w.Weight(), 2) +
         " (95 %: " + SignedText(i.low, 2) + " to " + SignedText(i.high, 2) +
         ") against the line: " + says + ".";
}

// Empty unless both scores exist. The text ends in "; " because WeightWords continues the
// sentence. The count printed for both is the word score's.
std::string ScoreWords(const OpinionChances& o) {
  if (!o.word || !o.fit) return "";
  return Format(
      "taken at its word, its chances scored %s a coin's (Brier %.3f against %.3f) with a log "
      "loss of %.3f against %.3f; anchored on the line, Brier %.3f and log loss %.3f over the "
      "same %d games; ",
      AgainstCoin(o.word->brier, kCoinBrier), o.word->brier, kCoinBrier, o.word->logLoss,
      kCoinLogLoss, o.fit->brier, o.fit->logLoss, o.word->games);
}

// The open bin is closed at 100 here, as "65-100 %", which just fills the table's eight places.
std::string BinText(const ReliabilityBin& b) {
  return Format("%d-%d %%", b.low, b.high ? b.high : 100);
}

}  // namespace

std::vector<std::string> ChanceSentences(const ChanceFigures& c) {
  std::vector<std::string> out;
  for (size_t k = 0; k < kMarginOpinions.size(); ++k) {
    const OpinionChances& o = c.opinions[k];
    if (!AnyChance(o)) continue;
    out.push_back(std::string(OpinionLabel(kMarginOpinions[k])) + ": " + ScoreWords(o) +
                  WeightWords(o.season));
  }
  return out;
}

std::string ReliabilityText(const ChanceFigures& c, bool anyReviewed) {
  std::string out = "RELIABILITY: THE CHANCE SAID AGAINST THE SHARE THAT COVERED\n";
  if (!anyReviewed) return out + "no reviewed game yet\n";
  out += Format("%-13s %-11s %-8s %5s %7s %8s  %s\n", "Opinion", "Chance", "Favours", "Games",
                "Said", "Covered", "95 % interval");
  for (size_t k = 0; k < kMarginOpinions.size(); ++k) {
    const OpinionChances& o = c.opinions[k];
    if (!AnyChance(o)) continue;
    // The column "Chance" takes its words from here, and the first entry decides below where the
    // opinion's label goes.
    const std::pair<const char*, const Reliability*> kinds[] = {{"at its word", &o.wordBins},
                                                                {"on the line", &o.fitBins}};
    for (const auto& [kind, bins] : kinds) {
      for (const ReliabilityBin& b : *bins) {
        // Compares addresses, so `b` must stay a reference; a copy would never be the first. The
        // kind is named on its first row only, and the opinion on the first row of its first kind.
        const bool first = &b == &bins->front();
        // The c_str() pointers come from temporaries that live until the end of this whole
        // statement, so they are good during the call but can't be moved into variables of their
        // own.
        out +=
            Format("%-13s %-11s %-8s %5d %7s %8s  %s\n",
                   first && kind == kinds[0].first ? OpinionLabel(kMarginOpinions[k]) : "",
                   first ? kind : "", BinText(b).c_str(), b.games,
                   b.games ? Format("%.1f %%", b.said * 100).c_str() : "-",
                   b.share ? Format("%.1f %%", *b.share * 100).c_str() : "-",
                   b.wilson ? Format("%.1f to %.1f", b.wilson->low, b.wilson->high).c_str() : "-");
      }
    }
  }
  return out +
         "The reviewed games not pushed, binned by the chance given to the side favoured\n"
         "(at exactly 50 %, the opinion's pick). A chance that says what happens is borne\n"
         "out as often as it says: Covered near Said.\n";
}

}  // namespace q
