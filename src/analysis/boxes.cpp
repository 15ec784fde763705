// The boxes that open over the analysis screen.
#include "analysis/game.h"
#include "screen/colours.h"

namespace q {

void OpenBox(Screen& s, const Rect& box, std::initializer_list<Rect> growth) {
  HidePointer(s);
  SaveBox(s, box.top, box.left, box.bottom, box.right, 0);
  for (const Rect& r : growth) FillBox(s, r.top, r.left, r.bottom, r.right, kFrame);
  PlayMusic(s, "MFT250L64o0A");
}

}  // namespace q
