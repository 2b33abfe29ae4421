#pragma once

// Screen readers and automated checks find a control by its caption (its
// accessible name, or the label that is its buddy). On this desktop Qt names
// a combo box by its current value instead ("Dr Ann Lee", "9"), so a list
// would be found by what it holds at the moment, never by what it is. This
// gives every combo box an accessible interface named by its caption, with
// what it shows as its value, its popup list and line edit as its children,
// and the actions that open and close the list.
//
// Call it once the QApplication is made: the interfaces installed last are
// asked first, and the application installs Qt's own as it starts. Calling
// it again changes nothing.
void installAccessibleCaptions();
