#pragma once

// The clinic's desktop habit: Enter (Return or the keypad's Enter) presses
// the button that has the keyboard focus, as Space does. Qt's buttons take
// only Space outside dialogs, so one filter on the whole application turns
// Enter on a focused push or tool button into a click. Enter anywhere else
// is left alone: in a dialog it still presses the default button.
//
// Installs the filter on the application; calling it again changes nothing.
void installEnterPressesButtons();
