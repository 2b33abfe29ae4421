#pragma once
// "Change Grid" (`GridForm1` for the left view, `GridForm2` for the right):
// moves the view's grid and turns it within the plane it was last placed
// in, by a step that starts at 20 each time the window loads. Shown without
// blocking; it always acts on its own view's grid, whichever view is active.

#include "footside.h"
#include "grid.h"

#include <QWidget>

// What a grid window works on: its own foot view's grid ("3DGrid"). The
// foot view offers it, and the grid window finds its view through the
// window registry by the view's name, so neither includes the other.
class GridHost
{
public:
    virtual mesh::SceneGrid &grid() = 0;
    // Shows the grid and redraws.
    virtual void Grid_On() = 0;
    virtual void redraw() = 0;

protected:
    ~GridHost() = default;
};

class GridForm : public QWidget
{
    Q_OBJECT
public:
    explicit GridForm(Side side, QWidget *parent = nullptr);

    Side side() const { return m_side; }
    double step() const { return m_state.step(); }

private:
    void press(mesh::GridButton button);

    Side m_side;
    mesh::GridWindowState m_state;
};

QString gridWindowName(Side side); // "GridForm1", "GridForm2"
// Registers both grid windows with the WindowRegistry.
void registerGridWindows();
