#pragma once

class QComboBox;
class QString;

// A drop-down list whose text can also be typed (the foot sizes, thickness,
// PFA, names) shows one entry: the text it shows and the entry it has
// chosen are one. Left to itself the list keeps the entry it last chose
// under any text typed or set since, so leaving it chose the entry of the
// text shown (running its choice behaviour, the size copied to the other
// foot) and the arrow keys stepped from the old entry.
//
// Kept here: a text that is an entry makes it the chosen one, a text that
// is none leaves no entry chosen (settled at the latest when the list loses
// the focus or a key, the wheel or a click moves its choice), and neither
// runs the list's choice behaviour: typing or showing a text chooses
// nothing. A choice from the list, by the arrow keys or by code setting the
// list's position still runs it. The rule lives as long as the list.
void keepEntryWithText(QComboBox *list);

// Shows `text` in such a list: its entry chosen, or none when the list holds
// no such entry, the choice behaviour not run (what follows the list's text
// still follows it).
void showEntryText(QComboBox *list, const QString &text);
