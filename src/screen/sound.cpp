// The speaker: single tones, the built-in effects and the music player.
#include <cctype>
#include <cmath>
#include <vector>

#include "screen/internal.h"
#include "screen/screen.h"

namespace q {

namespace {

struct Step {
  int hz;
  int ticks;
};

// An unknown number gives an empty list, which Effect takes as nothing to play.
std::vector<Step> EffectSteps(int number) {
  switch (number) {
    case 1: return {{100, 5}};
    case 2: return {{200, 5}};
    case 3: return {{400, 5}};
    case 4: return {{800, 5}};
    case 5: return {{1600, 5}};
    case 6: return {{659, 1}, {523, 1}, {659, 1}, {523, 1}};
    case 7:
      return {{300, 1}, {350, 1}, {400, 1}, {450, 1}, {500, 1},
              {550, 1}, {600, 1}, {650, 1}, {700, 1}, {750, 1}};
    case 8:
      return {{1000, 1}, {1100, 1}, {1200, 1}, {1300, 1},
              {1400, 1}, {1500, 1}, {1600, 1}, {1700, 1}};
    case 9: return {{200, 1}, {400, 1}, {800, 1}, {1600, 1}, {3200, 1}, {6400, 1}};
    case 10: return {{220, 1}, {330, 1}, {440, 1}, {660, 1}, {880, 1}, {1319, 1}, {1760, 1}};
    default: return {};
  }
}

// Octave 6, from C.
constexpr int kOctave6[12] = {4186, 4434, 4698, 4978, 5274, 5588,
                              5920, 6272, 6644, 7040, 7458, 7902};

// The music player's time unit: 1/54 of a timer tick.
constexpr double kUnitMicros = detail::kTickMicros / 54.0;

// A tone's own length: whole ticks, whatever part of the current tick the
// program's wait for it loses.
int64_t TicksMicros(int ticks) { return std::llround(ticks * detail::kTickMicros); }

// Takes the frequency from the top octave's table and halves it once for each octave below 6 by a
// right shift, dropping the fraction: semitone 45 is entry 9 of octave 3, so 7040 >> 3 = 880. The
// clamp matters for a flat C in octave 0 (-1, played as C) and a sharp B in octave 6 (84, played
// as B).
int NoteHz(int semitone) {  // 0 = C of octave 0, 83 = B of octave 6
  if (semitone < 0) semitone = 0;
  if (semitone > 83) semitone = 83;
  return kOctave6[semitone % 12] >> (6 - semitone / 12);
}

// Plays a music string in one pass. Tempo, length, octave and articulation live in Screen::music,
// so a setting made in one string still holds in the next; the position and the elapsed time
// belong to this reader alone.
class MusicReader {
 public:
  MusicReader(Screen& s, std::string_view text) : s_(s), text_(text) {}

  void Play() {
    while (true) {
      const int c = Next();
      if (c < 0) break;
      switch (c) {
        case 'T': {
          int n = Number(-1);
          // Number gives -1 when no digit follows, so a bare T changes nothing; the floor of 32
          // also keeps the divisor in Units above zero.
          if (n >= 32) s_.music.tempo = n;
          break;
        }
        case 'L': {
          int n = Number(-1);
          if (n >= 1 && n <= 64) s_.music.length = n;
          break;
        }
        case 'O': {
          int n = Number(-1);
          if (n >= 0 && n <= 6) s_.music.octave = n;
          break;
        }
        case '>':
          if (s_.music.octave < 6) ++s_.music.octave;
          break;
        case '<':
          if (s_.music.octave > 0) --s_.music.octave;
          break;
        case 'M': {
          // The letter after M is used up whatever it is: in "MF" the F is not played as a note.
          const int m = Next();
          if (m == 'L') s_.music.articulation = 8;
          if (m == 'N') s_.music.articulation = 7;
          if (m == 'S') s_.music.articulation = 6;
          break;
        }
        case 'N': {
          int n = Number(-1);
          // N counts notes from 1 and NoteHz from 0, hence n - 1. A missing number or one above 96
          // neither sounds nor takes time.
          if (n >= 1 && n <= 84) {
            Note(NoteHz(n - 1), s_.music.length);
          } else if (n == 0 || (n >= 85 && n <= 96)) {
            Rest(s_.music.length);
          }
          break;
        }
        case 'P': {
          int n = Number(-1);
          Rest(n >= 1 && n <= 64 ? n : s_.music.length);
          break;
        }
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E':
        case 'F':
        case 'G': {
          static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
          int semitone = s_.music.octave * 12 + kSemitone[c - 'A'];
          const int mod = Peek();
          if (mod == '#' || mod == '+') {
            ++semitone;
            Next();
          } else if (mod == '-') {
            --semitone;
            Next();
          }
          int n = Number(-1);
          Note(NoteHz(semitone), n >= 1 && n <= 64 ? n : s_.music.length);
          break;
        }
        default: break;  // anything else is skipped
      }
    }
  }

 private:
  // The next significant character, upper-cased; -1 at the end.
  int Next() {
    while (pos_ < text_.size()) {
      auto c = static_cast<unsigned char>(text_[pos_++]);
      if (c <= ' ') continue;
      return std::toupper(c);
    }
    return -1;
  }
  int Peek() {
    size_t save = pos_;
    int c = Next();
    pos_ = save;
    return c;
  }
  // Up to three digits, or `none` when no digit follows.
  int Number(int none) {
    // Works on a copy of the position, so that text without a digit stays unread for the next
    // command. A fourth digit is left behind too: "T1200" sets 120 and Play then skips the 0.
    size_t p = pos_;
    while (p < text_.size() && static_cast<unsigned char>(text_[p]) <= ' ') ++p;
    int n = 0, digits = 0;
    while (p < text_.size() && digits < 3 && std::isdigit(static_cast<unsigned char>(text_[p]))) {
      n = n * 10 + (text_[p] - '0');
      ++digits;
      ++p;
    }
    if (digits == 0) return none;
    pos_ = p;
    return n;
  }

  // The division by the tempo comes first and drops its remainder. Tempo 120, length 4: 30720 /
  // 120 = 256, times 8 is 2048, over 4 gives 512 units, about 9.5 ticks.
  int Units(int length) const { return ((30720 / s_.music.tempo) * 8) / length; }

  void Wait(int units) {
    // The target is the start plus the total so far, so rounding and late wake-ups do not add up
    // over a tune.
    elapsedUnits_ += units;
    s_.console.WaitUntil(start_ + std::llround(static_cast<double>(elapsedUnits_) * kUnitMicros));
  }

  void Note(int hz, int length) {
    const int full = Units(length);
    // Articulation is the number of eighths of the note that sound: at 7, 448 of 512 units sound
    // and 64 are silent; at 8 there is no gap.
    const int sounding = full * s_.music.articulation / 8;
    Begin();
    if (sounding > 0) {
      s_.console.Sound(hz, std::llround(static_cast<double>(sounding) * kUnitMicros));
      Wait(sounding);
    }
    if (full - sounding > 0) Wait(full - sounding);
  }

  void Rest(int length) {
    Begin();
    const int full = Units(length);
    if (full > 0) Wait(full);
  }

  void Begin() {
    // Only the first note or rest shows pending changes and starts the clock; a string of settings
    // alone does neither.
    if (started_) return;
    started_ = true;
    detail::PresentIfChanged(s_);
    start_ = s_.console.NowMicros();
  }

  Screen& s_;
  std::string_view text_;
  size_t pos_ = 0;
  bool started_ = false;
  int64_t start_ = 0;
  int64_t elapsedUnits_ = 0;
};

}  // namespace

void Tone(Screen& s, int hz, int ticks) {
  if (hz < 37 || ticks <= 0) return;
  detail::PresentIfChanged(s);
  s.console.Sound(hz, TicksMicros(ticks));
  detail::WaitTicks(s, ticks);
}

void Effect(Screen& s, int number) {
  // This pause of one tick comes even when the number turns out to be unknown.
  Pause(s, 1);
  const std::vector<Step> steps = EffectSteps(number);
  if (steps.empty()) return;
  if (number == 6 || number == 3 || number == 1) s.console.Bell();
  detail::PresentIfChanged(s);
  for (const Step& step : steps) {
    s.console.Sound(step.hz, TicksMicros(step.ticks));
    detail::WaitTicks(s, step.ticks);
  }
}

void Refuse(Screen& s) { Effect(s, 6); }

void PlayMusic(Screen& s, std::string_view music) { MusicReader(s, music).Play(); }

}  // namespace q
