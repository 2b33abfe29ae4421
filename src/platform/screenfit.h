#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Every window opens wholly within the screen's available area (the part a
// desktop's panels leave free), its frame and status bar included.

// Where a window frame `frame` goes within `available`: a frame larger than
// the area is reduced to it, and one that would pass an edge is moved in,
// as little as that takes.
QRect fitFrameWithin(const QRect &frame, const QRect &available);

// Sizes and places a top-level window on the screen it opens on, before it
// is shown or brought to the front. A window shown for the first time that
// chose no size of its own gets the size its layout asks for (not a share
// of the screen), and one that chose no place is centred; then its frame is
// fitted within the available area. The frame's margins are the window's
// own once it has been shown, before that those of another framed window
// of the program.
void fitOnScreen(QWidget *window);
