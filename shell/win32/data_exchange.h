#pragma once
// Dialog data exchange: moving values between a dialog's controls and the dialog's own fields,
// in one direction per call. A dialog's DoDataExchange lists one Exchange call per control;
// UpdateData(false) loads the controls from the fields, UpdateData(true) saves them back. A
// control that the dialog does not have leaves the field as it is.

#include <windows.h>

#include <string>

#include "shell/win32/subclassed_control.h"

namespace shell::win32 {

struct DataExchange {
    HWND dialog = nullptr;
    // true: controls -> fields (the user confirmed); false: fields -> controls.
    bool saveAndValidate = false;
};

// A check box: checked <-> true.
void ExchangeCheck(DataExchange& dx, int id, bool& checked);
// A pair of radio buttons for a choice of two: `trueId` checked <-> true. Loading checks one
// button of the pair and clears the other.
void ExchangeRadioPair(DataExchange& dx, int trueId, int falseId, bool& value);
// A trackbar's position.
void ExchangeSlider(DataExchange& dx, int id, int& position);
// A combo box's selected entry, 0-based; -1 = none selected (an index the list does not have
// loads as no selection).
void ExchangeComboIndex(DataExchange& dx, int id, int& index);
// A control's text, in the program's ANSI code page.
void ExchangeText(DataExchange& dx, int id, std::string& text);
// Binds `control` to the dialog's control `id`: takes it over on the first load; no values move.
void ExchangeControl(DataExchange& dx, int id, SubclassedControl& control);

}  // namespace shell::win32
