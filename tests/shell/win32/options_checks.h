#pragma once
// The checks of the options check program, which options_check.cpp runs in this order over one
// fixture. Some lean on what an earlier one left: the settings file that CheckOkWritesFile
// writes is the one CheckStoredThenDefaultCancel and CheckDefaultThenOk start from.

#include "tests/shell/win32/options_script.h"

namespace options_check {

// What the dialog shows and its enabling rules (options_showing_check.cpp).
void CheckDefaultsShown(Fixture& f);
void CheckEnablingRules(Fixture& f);
void CheckSpeedLabel(Fixture& f);
void CheckRadioPairs(Fixture& f);

// What OK, Cancel and Default hand back and leave in the settings file
// (options_saving_check.cpp).
void CheckCancelAfterChanges(Fixture& f);
void CheckOkWritesFile(Fixture& f);
void CheckStoredThenDefaultCancel(Fixture& f);
void CheckDefaultThenOk(Fixture& f);
void CheckOkWithDefaults(Fixture& f);
void CheckOutOfRange(Fixture& f);

// The sound's test and browse buttons (options_sound_buttons_check.cpp).
void CheckTestButton(Fixture& f);
void CheckBrowseButton(Fixture& f);

}  // namespace options_check
