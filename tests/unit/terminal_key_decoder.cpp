/*
 * Feeds raw terminal bytes to a KeyDecoder and compares the events it gives back, flattened to
 * short strings, with expected lists. Feed only queues events, Take hands them over, and Timeout
 * settles whatever an unfinished sequence left behind, so a lone Esc becomes a key only after
 * Timeout. Most streams go through twice, in one piece and byte by byte, since a read from a
 * terminal may cut a sequence at any point. The last test repeats that check on generated streams.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_decoder.h"

namespace q {
namespace {

// The NUL is built by count because a plain "\0" literal would convert to an empty string. Ext(59)
// is the two bytes 0 and 59.
std::string Ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// What the decoder makes of the bytes, as readable text: keys as their code
// (printable, or "^N" for control, "\0s" as "#scan"), mouse reports as
// "M<action><button>@row,col".
std::vector<std::string> Events(KeyDecoder& d) {
  std::vector<std::string> out;
  // Take has to leave the queue empty: OneByOne comes here after each byte and would otherwise
  // collect earlier events again.
  for (const InputEvent& e : d.Take()) {
    if (e.kind == InputEvent::Key) {
      // The cast keeps codes above 127 positive where char is signed: F11 reads "#133", not
      // "#-123".
      if (e.key.size() == 2 && e.key[0] == '\0') {
        out.push_back("#" + std::to_string(static_cast<unsigned char>(e.key[1])));
      } else {
        out.push_back(e.key);
      }
    } else {
      const char* act = e.action == InputEvent::Press     ? "P"
                        : e.action == InputEvent::Release ? "R"
                                                          : "V";
      out.push_back(std::string("M") + act + std::to_string(e.button) + "@" +
                    std::to_string(e.row) + "," + std::to_string(e.col));
    }
  }
  return out;
}

// There is no Timeout here, so a stream cut off inside a sequence shows only the events finished
// before it.
std::vector<std::string> AllAtOnce(const std::string& bytes) {
  KeyDecoder d;
  d.Feed(bytes);
  return Events(d);
}

// Draining after each byte keeps the events in order, so the result can be held against the same
// list as AllAtOnce.
std::vector<std::string> OneByOne(const std::string& bytes) {
  KeyDecoder d;
  std::vector<std::string> out;
  for (char c : bytes) {
    d.Feed(c);
    for (auto& e : Events(d)) out.push_back(e);
  }
  return out;
}

std::string Scan(int s) { return "#" + std::to_string(s); }

// The bytes are a std::string, not a C string, so that a case can contain a NUL.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> events;
};

TEST(TerminalKeyDecoder, EveryKeyAsXtermTmuxAndScreenSendIt) {
  // Modifiers are not passed on: "\x1b[1;5A" must give the same Scan(72) as the plain "\x1b[A".
  // Both 0x7f and 0x08 come out as "\b".
  const std::vector<Case> cases = {
      {"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {Scan(59), Scan(60), Scan(61), Scan(62)}},
      {"F1-F4 CSI tilde",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~",
       {Scan(59), Scan(60), Scan(61), Scan(62)}},
      {"F1-F4 Linux console", "\x1b[[A\x1b[[D", {Scan(59), Scan(62)}},
      {"F1 with Shift (xterm)", "\x1b[1;2P", {Scan(59)}},
      {"F5-F12",
       "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
       {Scan(63), Scan(64), Scan(65), Scan(66), Scan(67), Scan(68), Scan(133), Scan(134)}},
      {"F10 with Ctrl", "\x1b[21;5~", {Scan(68)}},
      {"arrows CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {Scan(72), Scan(80), Scan(77), Scan(75)}},
      {"arrows SS3", "\x1bOA\x1bOB\x1bOC\x1bOD", {Scan(72), Scan(80), Scan(77), Scan(75)}},
      {"arrow with Ctrl", "\x1b[1;5A", {Scan(72)}},
      {"Home End CSI", "\x1b[H\x1b[F\x1b[1~\x1b[4~", {Scan(71), Scan(79), Scan(71), Scan(79)}},
      {"Home End SS3 and rxvt",
       "\x1bOH\x1bOF\x1b[7~\x1b[8~",
       {Scan(71), Scan(79), Scan(71), Scan(79)}},
      {"PgUp PgDn Ins Del",
       "\x1b[5~\x1b[6~\x1b[2~\x1b[3~",
       {Scan(73), Scan(81), Scan(82), Scan(83)}},
      {"Enter Tab Backspace", "\r\t\x7f\x08", {"\r", "\t", "\b", "\b"}},
      {"letters digits punctuation", "aZ9 ,.-/", {"a", "Z", "9", " ", ",", ".", "-", "/"}},
      {"Esc Esc then a key", "\x1b\x1b\x1b[A", {"\x1b", "\x1b", Scan(72)}},
      {"UTF-8 letter as code page 437", "\xc3\xa9", {"\x82"}},
      {"keypad in application mode", "\x1bOM\x1bOq", {"\r", "1"}},
  };
  for (const Case& c : cases) {
    // a lone Esc at the end needs the caller's timeout; none of these end so
    EXPECT_EQ(AllAtOnce(c.bytes), c.events) << c.name << " (all at once)";
    EXPECT_EQ(OneByOne(c.bytes), c.events) << c.name << " (one byte at a time)";
  }
}

TEST(TerminalKeyDecoder, UnknownSequencesAreDroppedWholeNeverMisread) {
  // The closing x is a probe. If too little of the sequence is swallowed, its tail shows up as
  // extra keys; if too much, the x is missing. In "\xc3x" the lead byte wants a continuation, so
  // it is dropped and x is still read as itself.
  const std::vector<Case> cases = {
      {"unknown tilde number", "\x1b[99~x", {"x"}},
      {"private CSI", "\x1b[?1;2cx", {"x"}},
      {"CSI letter with another first parameter", "\x1b[2Ax", {"x"}},
      {"unknown SS3", "\x1bOzx", {"x"}},
      {"Alt with a letter", "\x1bqx", {"x"}},
      {"wheel", "\x1b[<64;5;5Mx", {"x"}},
      {"cursor position report", "\x1b[24;80Rx", {"x"}},
      {"broken UTF-8", "\xc3x", {"x"}},
      {"stray continuation byte", "\x80x", {"x"}},
      {"a NUL byte", std::string("\0x", 2), {"x"}},
      {"endless parameters", "\x1b[" + std::string(100, '1') + "~x", {"x"}},
  };
  for (const Case& c : cases) {
    auto all = AllAtOnce(c.bytes);
    auto one = OneByOne(c.bytes);
    EXPECT_EQ(all, c.events) << c.name;
    EXPECT_EQ(one, c.events) << c.name;
  }
}

TEST(TerminalKeyDecoder, LoneEscWaitsForTheCallersTimeout) {
  KeyDecoder d;
  d.Feed('\x1b');
  // Esc may be a key or the start of a sequence, so it is held back and no event is reported yet.
  EXPECT_TRUE(d.PendingEsc());
  EXPECT_FALSE(d.HasEvent());
  d.Timeout();
  EXPECT_EQ(Events(d), std::vector<std::string>{"\x1b"});
  EXPECT_FALSE(d.Pending());

  // an unfinished sequence at the timeout is dropped, not taken for keys
  d.Feed("\x1b[1");
  d.Timeout();
  EXPECT_TRUE(Events(d).empty());
  // This shows that Timeout also reset the state: otherwise the a would be read as the end of
  // "\x1b[1" and vanish.
  d.Feed("a");
  EXPECT_EQ(Events(d), std::vector<std::string>{"a"});
}

TEST(TerminalKeyDecoder, SgrMouseReportsPressReleaseMotionAndRightButton) {
  // SGR reports give the column before the row, so "<0;10;3M" is row 3, column 10. Adding 32 to
  // the button marks motion: 35 is 32 + 3, no button, and 32 is 32 + 0, the left one. The X10 form
  // sends each value plus 32 as one byte: space is button 0, "!" is 1, and "#" is 3, a release
  // that doesn't say which button, hence R0.
  const std::vector<Case> cases = {
      {"quick click in one read", "\x1b[<0;10;3M\x1b[<0;10;3m", {"MP1@3,10", "MR1@3,10"}},
      {"right button", "\x1b[<2;80;25M\x1b[<2;80;25m", {"MP2@25,80", "MR2@25,80"}},
      {"motion with no button", "\x1b[<35;40;12M", {"MV0@12,40"}},
      {"drag with the left button", "\x1b[<32;41;12M", {"MV1@12,41"}},
      {"keys around a click", "a\x1b[<0;1;1M\x1b[<0;1;1mb", {"a", "MP1@1,1", "MR1@1,1", "b"}},
      {"old X10 report", "\x1b[M !!\x1b[M#!!", {"MP1@1,1", "MR0@1,1"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AllAtOnce(c.bytes), c.events) << c.name;
    EXPECT_EQ(OneByOne(c.bytes), c.events) << c.name;
  }
}

TEST(TerminalKeyDecoder, EightBitTerminalReadsLatin1) {
  KeyDecoder d(false);
  // The literal is split because a is a hex digit and would be taken into the escape. With UTF-8
  // off, 0xe9 is a whole letter, é, which is 0x82 in code page 437.
  d.Feed(
      "\xe9"
      "a");
  EXPECT_EQ(Events(d), (std::vector<std::string>{"\x82", "a"}));
}

TEST(TerminalKeyDecoder, KeyCodesMatchTheToolkits) {
  EXPECT_EQ(AllAtOnce("\x1bOP")[0], "#" + std::to_string(static_cast<unsigned char>(Ext(59)[1])));
  KeyDecoder d;
  d.Feed("\x1b[21~");
  // Taken directly, so the raw key bytes are compared and not the text that Events makes of them.
  auto ev = d.Take();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].key, Ext(68));
}

TEST(TerminalKeyDecoder, KeysOfTheTerminfoEntryWhereverTheyEnd) {
  // The Linux console's Shift-Tab is Esc Tab, which alone would read as Alt
  // with Tab; and a made-up terminal's F1 that no built-in form knows.
  KeyDecoder d(true, {{"\x1b\t", Ext(15)}, {"\x1bz1", Ext(59)}, {"\x1bz", Ext(60)}});
  d.Feed(
      "\x1b\t"
      "\x1bz1"
      "\x1b[A");
  EXPECT_EQ(Events(d), (std::vector<std::string>{Scan(15), Scan(59), Scan(72)}));
  // "\x1bz" begins a longer entry, so it is not taken on its own
  d.Feed(
      "\x1bz"
      "x");
  EXPECT_EQ(Events(d), (std::vector<std::string>{"x"}));
}

TEST(TerminalKeyDecoder, RandomStreamsNeverCrashAndReadTheSameInAnySlicing) {
  // Bytes that make up sequences, weighted toward Esc and the sequence
  // grammar, with control bytes, UTF-8 leads and continuations.
  static const char kGrammar[] =
      "\x1b\x1b\x1b\x1b[[[[OOO<<;;;;0123456789~~MmMmABCDHFPQRSZ?\r\t\x7f\x08 ax";
  static const char kOdd[] = "\0\x03\x9b\xc3\xa9\xe2\x94\x80\xff\x80";
  // The lengths come from sizeof, less the closing NUL, because kOdd begins with a NUL and would
  // otherwise count as empty.
  const std::string alphabet =
      std::string(kGrammar, sizeof kGrammar - 1) + std::string(kOdd, sizeof kOdd - 1);
  // The second table overlaps the built-in forms ("\x1b[[A" is also the Linux console's F1), so
  // both ways of matching meet in one stream.
  const KeyTable tables[] = {{}, {{"\x1b\t", Ext(15)}, {"\x1b[[A", Ext(59)}, {"\x1bOx", Ext(67)}}};
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so they are shifted out before
    // the remainders are taken.
    return seed >> 8;
  };
  for (const KeyTable& table : tables) {
    for (int run = 0; run < 2000; ++run) {
      std::string bytes;
      const size_t length = 1 + next() % 64;
      for (size_t i = 0; i < length; ++i) bytes += alphabet[next() % alphabet.size()];

      KeyDecoder whole(true, table);
      whole.Feed(bytes);
      whole.Timeout();
      std::vector<InputEvent> expected = whole.Take();

      KeyDecoder byByte(true, table), sliced(true, table);
      std::vector<InputEvent> one, pieces;
      for (char c : bytes) {
        byByte.Feed(c);
        for (auto& e : byByte.Take()) one.push_back(e);
      }
      for (size_t at = 0; at < bytes.size();) {
        size_t n = 1 + next() % 8;
        // substr cuts n to what is left, so the last slice may be shorter; at then passes the end
        // and the loop stops.
        sliced.Feed(std::string_view(bytes).substr(at, n));
        for (auto& e : sliced.Take()) pieces.push_back(e);
        at += n;
      }
      // Each decoder needs its Timeout before the final Take, or a stream ending in Esc would
      // differ only because that key was still held.
      byByte.Timeout();
      sliced.Timeout();
      for (auto& e : byByte.Take()) one.push_back(e);
      for (auto& e : sliced.Take()) pieces.push_back(e);
      ASSERT_EQ(one, expected) << "run " << run;
      ASSERT_EQ(pieces, expected) << "run " << run;
      EXPECT_FALSE(whole.Pending());
      EXPECT_LE(expected.size(), bytes.size());
      for (const InputEvent& e : expected) {
        if (e.kind == InputEvent::Key) {
          // one byte that is not NUL, or NUL and a scan code
          ASSERT_TRUE((e.key.size() == 1 && e.key[0] != '\0') ||
                      (e.key.size() == 2 && e.key[0] == '\0' && e.key[1] != '\0'))
              << "run " << run;
        } else {
          EXPECT_GE(e.row, 1);
          EXPECT_GE(e.col, 1);
        }
      }
    }
  }
}

}  // namespace
}  // namespace q
