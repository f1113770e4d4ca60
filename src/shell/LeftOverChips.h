#pragma once

namespace corvana {

class DisplayObject;

// Beside a credits field that shows whole chips, floor(credits / denomination), the part
// of a chip it leaves out ("+0.70", Common::leftOverText), in smaller type at the right
// end of the field's box, which then holds the whole chips in the rest of its width: the
// two read on one line as the lobby's balance ("214748364 +0.70" for 214748364.70). The
// label is made only when there is something to show, so a page whose balance is whole
// chips looks as it always did, and it goes again with the rest.
void showLeftOverBeside(DisplayObject& creditsField, int credits, int denomination);

}  // namespace corvana
