#pragma once

// Screen readers and automated checks find a control by its caption (its
// accessible name, or the label that is its buddy). On this desktop Qt names
// a combo box by its current value instead ("Dr Ann Lee", "9"), so a list
// would be found by what it holds at the moment, never by what it is. This
// gives every combo box an accessible interface named by its caption, with
// what it shows as its value, its popup list and line edit as its children,
// and the actions that open and close the list.
//
// A screen reader arriving on a closed list says its caption and the entry
// it shows. It reads that entry as the list's text (its edit box's, where it
// has one) or as the one selected entry of its popup list, so every list's
// popup keeps the shown entry selected while it is closed: whatever set the
// entry, a choice, a key, code with the list's signals blocked.
//
// Call it once the QApplication is made: the interfaces installed last are
// asked first, and the application installs Qt's own as it starts. Calling
// it again changes nothing.
void installAccessibleCaptions();
