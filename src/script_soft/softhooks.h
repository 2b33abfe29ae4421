#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class ScriptForm1;

// The job buttons of the soft prescription window, installed by
// Install_Soft_Job_Commands() (commands/softjobcommands.cpp) when the
// program's parts are joined. Every method runs inside the window's command
// handler, so an exception it throws is shown as "Error: ..." and the
// program goes on.
class SoftJobCommands
{
public:
    virtual ~SoftJobCommands() = default;
    virtual void Submit_Job(ScriptForm1 &form) = 0; // Command2 "Submit Job to Laboratory"
    virtual void Save_Job_Locally(ScriptForm1 &form) = 0; // Command3 "Save Job Locally"
    virtual void Next_Job(ScriptForm1 &form) = 0; // Command4 "Next Job" (hidden)
    virtual void Write_JSON_File(ScriptForm1 &form) = 0; // Command7 "Write JSON File"
    virtual void Save_Script(ScriptForm1 &form) = 0; // Command8 "Save Script"
    virtual void Open_Script(ScriptForm1 &form) = 0; // Command9 "Open Script"
    virtual void Print_Option_Table(ScriptForm1 &form) = 0; // Command20 "Print"
};

// Each hook below raises Missing_Hook when it is used before it was installed.
SoftJobCommands &Soft_Job_Commands();
void Set_Soft_Job_Commands(std::shared_ptr<SoftJobCommands> commands);

// Shows a PDF modally over a window ("View PDF" of the order confirmation):
// the job output's viewer.
using SoftPdfViewer = std::function<void(const QString &pdfPath, QWidget *over)>;
const SoftPdfViewer &Soft_Pdf_Viewer();
void Set_Soft_Pdf_Viewer(SoftPdfViewer viewer);

// Reads a scan chosen for the left (0) or right (1) foot as the foot views'
// scan load reads it, throwing the reader's reason when the file is no scan;
// an STL scan also goes into that foot's view (the views' own "Load STL").
using SoftScanReader = std::function<void(int side, const QString &scanPath)>;
const SoftScanReader &Soft_Scan_Reader();
void Set_Soft_Scan_Reader(SoftScanReader reader);
