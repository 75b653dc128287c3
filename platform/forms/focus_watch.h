// Watching the desktop's focus for the toolkit's forms (used inside the toolkit).
#pragma once

class TForm;

// From now on Form is told when its window gets or loses the desktop's focus.
void WatchFocus(TForm* Form);
// Form is told no more (it is going away).
void UnwatchFocus(TForm* Form);
