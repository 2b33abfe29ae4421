#pragma once
// What the rest of the program uses of the foot views.
//
// The windows: "Form1" ("Left Foot") and "Form2" ("Right Foot"), created on
// first use through the WindowRegistry (creating one runs its load). The
// procedures a caller may use on a view are the public ones of FootView
// (footview.h): loadModelFile, importStl, saveModel (returns the bytes
// written), Smooth, Change_Brightness, Make_Undo, writeInitialSnapshot,
// clearUndo, ViewBottom (the sole, brightened and zoomed, ready for a
// capture), scaleScreen, Grid_On, Capture, showNormal, setCaption,
// Write_Status.
//
// Loading a scan the way the main window does (names derived, kind by
// extension, picture found, caption and status set, the initial undo
// snapshot written): Load_Left_Foot / Load_Right_Foot below. Callers set
// currentJob().CurrentFolder and currentJob().LeftScanFileName (or Right...) first.

#include "footside.h"
#include "footview.h"

// Registers "Form1" and "Form2", their grid windows "GridForm1" and
// "GridForm2" and the "DistForm" window with the WindowRegistry. The main
// window calls it once at start-up; the accessors below also make sure of it.
void registerFootViews();

// The view, created (and so loaded, not shown) when it is not loaded yet.
FootView &leftView();
FootView &rightView();
FootView &footView(Side side);

// The view only when it is loaded; never creates it.
FootView *loadedFootView(Side side);

// Loads the scan named by currentJob().CurrentFolder and currentJob().LeftScanFileName
// (RightScanFileName) into the view, shows the view and writes
// "UndoL.Lcf" ("UndoR.Lcf"). Sets LeftScanFile, LeftLcfFile,
// LeftGraphicFile, CurrentFoot and BrennickFlag (true when the
// "<base>[VRML].Jpg" photo was found, in any case).
// Returns true when a model was loaded. A file name of "None" loads nothing
// and returns false without a message; a failure shows the warning
// loadFailureText() and returns false, the view keeping what it showed and
// the job its names (CurrentFoot, the scan, model and graphic files) of the
// last load that succeeded.
bool Load_Left_Foot();
bool Load_Right_Foot();
bool loadFoot(Side side);

// A scan the user chose for the job outside the views (the soft window's
// "..." buttons), read as loadFoot reads a scan of its kind, STL repair
// included, so that a file the load would refuse is refused here too: the
// reader's exception says why, and nothing changes. A scan read goes into
// the foot's view (made when it is not loaded, and not shown) as the
// foot's model, framed, with its undo snapshot and caption, and the foot
// becomes the current one: the job commands write the foot's model from
// it, so the job packs the model of the scan it names.
void readChosenScan(Side side, const QString &path);

// The warning of a failed load: "Error: " and the reader's reason. A view
// without a 3D display puts the clinic's familiar "Error: The Brennick
// Runtime was Not Found." (and "Has it Been Loaded?") before the reason.
QString loadFailureText(const QString &reason, bool displayAvailable);
