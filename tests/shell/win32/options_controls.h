#pragma once
// The options dialog's controls as the options check reads and works them: a box's state, a
// text, the play-time list and the speed slider, the clicks, keys and choices of a user, what
// the dialog shows taken as the settings it stands for, and the open-file dialog that the browse
// button puts up.

#include <windows.h>

#include <string>

#include "core/settings.h"

namespace options_check {

bool Checked(HWND dialog, int id);
bool Enabled(HWND dialog, int id);

std::string Text(HWND window);
std::string Text(HWND dialog, int id);

// The play-time list's selection, and the text of its entry `index`.
int Selection(HWND dialog);
std::string Entry(HWND dialog, int index);
int SliderPosition(HWND dialog);
std::string SpeedLabel(HWND dialog);
// What the speed label reads for `speed`.
std::string Label(int speed);

// A click of the mouse on a button: check boxes and radio buttons change as they do for a user.
void Click(HWND dialog, int id);

// The user picks play-time entry `index`: the list selects it and tells the dialog.
void ChoosePlayTime(HWND dialog, int index);

// A key pressed on the slider, which moves it and reports the move to the dialog.
void SliderKey(HWND dialog, WPARAM key);

// What the dialog shows, as the settings it stands for.
SettingsRecord Shown(HWND dialog);

// Each radio pair shows exactly one choice.
void CheckPairs(HWND dialog);

// The controls and their states for the default settings.
void CheckShowsDefaults(HWND dialog);

// The open-file dialog that `owner` has up, or null.
HWND FindFileDialog(HWND owner);

// Where an open-file dialog takes the file name: the new-style dialog's combo box, else the
// old-style edit box.
HWND FileNameBox(HWND fileDialog);

}  // namespace options_check
