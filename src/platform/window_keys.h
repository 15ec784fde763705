// The window's keyboard as DOS key codes, the same codes the terminal
// console gives for the same keys: function keys F1-F12, the cursor block,
// the keypad (its cursor keys while Num Lock is off, its characters as
// typed text while it is on), Esc, Tab, Shift-Tab, Backspace, Enter, and the
// Ctrl letters a terminal passes on. Printable characters arrive as typed
// text (so the keyboard's own layout counts) and become code page 437 keys.
// Pure: the window console feeds it SDL's key events.
#pragma once

#include <SDL_keycode.h>
#include <string>
#include <string_view>
#include <vector>

namespace q {

// The key code of a pressed key with its modifiers, or "" when the key gives
// none (or gives its character through typed text instead).
std::string KeyOfSdlKey(SDL_Keycode sym, Uint16 mod);

// Alt+Enter: the window's full-screen switch, not a key.
bool IsFullScreenKey(SDL_Keycode sym, Uint16 mod);

// The keys of typed text (UTF-8): one per character code page 437 has; the
// others are dropped.
std::vector<std::string> KeysOfText(std::string_view utf8);

}  // namespace q
