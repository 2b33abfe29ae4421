#pragma once

#include "side.h"

#include <QString>

// What the scan pick-ups ask of the foot views and of the intake window that
// runs them. The program joins them to the real "Left Foot" / "Right Foot"
// windows; tests give fakes that record the calls.

// One foot view. Every procedure that touches a file raises an exception
// derived from std::exception when it fails, its what() the reason.
class PickupView
{
public:
    virtual ~PickupView() = default;

    // Shows the scan (VRML) in place of the view's model, framed whole.
    virtual void loadModelFile(const QString &path) = 0;
    // "Left Foot: " / "Right Foot: " and the path.
    virtual void setCaption(const QString &path) = 0;
    // The views' "Smooth": shading only, the vertices stay where they are.
    virtual void smooth() = 0;
    // Shown without blocking, restored when minimised.
    virtual void showNormal() = 0;
    // The model as loaded becomes what "Undo All" brings back.
    virtual void writeInitialSnapshot() = 0;
    // The model as a ".Lcf" file.
    virtual void saveModel(const QString &path) = 0;
    // Turned to the sole, brightened and zoomed.
    virtual void ViewBottom() = 0;
    // The window captured (and kept as its picture) and saved as JPEG at 90.
    virtual void saveCapture(const QString &jpegPath) = 0;
};

// The two views, created when first asked for.
class PickupViews
{
public:
    virtual ~PickupViews() = default;
    virtual PickupView &footView(Side side) = 0;
};

// The intake window that runs a pick-up.
class PickupWindow
{
public:
    virtual ~PickupWindow() = default;
    // Panel 1 of the window's own status bar, painted at once.
    virtual void ShowStatus(const QString &text) = 0;
    // The scan-name boxes (Text9, Text10), as the names were typed.
    virtual void showScanNames(const QString &left, const QString &right) = 0;
    // The focus comes back to the window when the scans are in.
    virtual void takeFocus() = 0;
};
