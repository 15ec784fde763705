/*
 * Turns SDL key presses and typed text into key strings: one character for an ordinary key, a NUL
 * byte and a scan code for an extended one. The two inputs take separate paths. A press whose
 * character should arrive as text gives an empty string from KeyOfSdlKey, so it is not counted
 * twice, and KeysOfText supplies it. No state is kept between calls.
 */
#include "platform/window_keys.h"

#include "platform/cp437.h"
#include "platform/key_decoder.h"

namespace q {

namespace {

// The NUL needs the count constructor: a string built from the literal "\0" would be empty and the
// prefix lost.
std::string Scan(int code) {
  std::string k(1, '\0');
  k += static_cast<char>(code);
  return k;
}

}  // namespace

bool IsFullScreenKey(SDL_Keycode sym, Uint16 mod) {
  return (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT) != 0;
}

std::string KeyOfSdlKey(SDL_Keycode sym, Uint16 mod) {
  // Relies on SDLK_F1 to SDLK_F10 being consecutive: F3 gives kF1 + 2.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return Scan(scan::kF1 + static_cast<int>(sym - SDLK_F1));
  const bool numLock = (mod & KMOD_NUM) != 0;
  switch (sym) {
    case SDLK_F11: return Scan(scan::kF11);
    case SDLK_F12: return Scan(scan::kF12);
    case SDLK_UP: return Scan(scan::kUp);
    case SDLK_DOWN: return Scan(scan::kDown);
    case SDLK_LEFT: return Scan(scan::kLeft);
    case SDLK_RIGHT: return Scan(scan::kRight);
    case SDLK_HOME: return Scan(scan::kHome);
    case SDLK_END: return Scan(scan::kEnd);
    case SDLK_PAGEUP: return Scan(scan::kPgUp);
    case SDLK_PAGEDOWN: return Scan(scan::kPgDn);
    case SDLK_INSERT: return Scan(scan::kIns);
    case SDLK_DELETE: return Scan(scan::kDel);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "\r";
    case SDLK_ESCAPE: return "\x1b";
    case SDLK_BACKSPACE: return "\b";
    case SDLK_TAB: return (mod & KMOD_SHIFT) ? Scan(15) : "\t";
    // The keypad without Num Lock is a second cursor block.
    case SDLK_KP_8: return numLock ? "" : Scan(scan::kUp);
    case SDLK_KP_2: return numLock ? "" : Scan(scan::kDown);
    case SDLK_KP_4: return numLock ? "" : Scan(scan::kLeft);
    case SDLK_KP_6: return numLock ? "" : Scan(scan::kRight);
    case SDLK_KP_7: return numLock ? "" : Scan(scan::kHome);
    case SDLK_KP_1: return numLock ? "" : Scan(scan::kEnd);
    case SDLK_KP_9: return numLock ? "" : Scan(scan::kPgUp);
    case SDLK_KP_3: return numLock ? "" : Scan(scan::kPgDn);
    case SDLK_KP_0: return numLock ? "" : Scan(scan::kIns);
    case SDLK_KP_PERIOD: return numLock ? "" : Scan(scan::kDel);
    default: break;
  }
  // Ctrl with a letter is its control character, as a terminal sends it;
  // Ctrl-C, Ctrl-Z and Ctrl-\ are a terminal's signals and no keys.
  if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && sym >= SDLK_a && sym <= SDLK_z && sym != SDLK_c &&
      sym != SDLK_z) {
    // Letters count from 1, so Ctrl-A gives 1 and Ctrl-I gives 9, the same key as Tab.
    const int code = static_cast<int>(sym - SDLK_a) + 1;
    if (code == 8) return "\b";                 // Ctrl-H
    if (code == 10 || code == 13) return "\r";  // Ctrl-J, Ctrl-M
    return std::string(1, static_cast<char>(code));
  }
  if ((mod & KMOD_CTRL) && sym == SDLK_LEFTBRACKET) return "\x1b";
  return "";
}

std::vector<std::string> KeysOfText(std::string_view utf8) {
  std::vector<std::string> keys;
  KeyDecoder decoder(true);
  for (char c : utf8) {
    // Control characters never come as text; the decoder would read them as keys.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) continue;
    decoder.Feed(c);
  }
  // Events are taken after the last byte, since a character may span several bytes of UTF-8.
  // Events that are not keys are dropped.
  for (const InputEvent& e : decoder.Take()) {
    if (e.kind == InputEvent::Key) keys.push_back(e.key);
  }
  return keys;
}

}  // namespace q
