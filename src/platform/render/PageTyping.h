#pragma once

namespace wl::page_typing {

/// Where typing comes from while a field has the focus. In the browser, keys alone cannot type
/// everything a name holds: an emoji reaches SDL as half a character, and what an input method or
/// a phone's keyboard writes arrives as text, not as keys. The page then types into a text box of
/// its own, kept out of sight, and hands what it receives to the game as SDL's text and
/// composition events. On the desktop SDL hears the system's input method itself: nothing to do.
void Follow(bool typing);
/// Puts the page's text box over the focused field (window coordinates), so a browser's input
/// method shows its candidates beside the field.
void Place(int x, int y, int width, int height);

}  // namespace wl::page_typing
