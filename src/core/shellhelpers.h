#pragma once

#include "plangeometry.h"

#include <QString>

#include <functional>

// The small free procedures every window and reader is built on.

// Field splitters: return the text before the first separator and leave the
// rest (after the separator) in the argument; without a separator, return
// the whole text and empty the argument. Fields are not trimmed.
QString Get_Token_Comma(QString &text);
QString Get_Token_Semicolon(QString &text);
QString Get_Token_Space(QString &text);
QString Get_Token_Underscore(QString &text);

// Path splitting at the last "\" or "/", so records written on Windows still read.
QString Get_File_Name(const QString &path);
QString Get_Folder_Path(const QString &path); // up to and including the separator

bool File_Exists(const QString &path); // an existing entry that is not a folder

// Get_Distance_3D and Get_Angle_Deg are in plangeometry.h, without Qt, so the
// foot views' measurement uses them too.

// The main status line. The main window installs the sink; until then (and in
// tests) the last text is only remembered.
void Set_Status(const QString &text);
QString lastStatus();
void setStatusSink(std::function<void(const QString &)> sink);

// Waits in whole seconds of the clock while window events keep flowing.
// A wait that would cross midnight ends at midnight.
void Wait_Milliseconds(int milliseconds);

// Benchmarks and tests make every wait a single pass of the event loop.
void setWaitSkipped(bool skipped);
