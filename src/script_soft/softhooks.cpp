#include "softhooks.h"

#include "scriptform1.h"

#include "programhooks.h"

namespace {

std::shared_ptr<SoftJobCommands> &jobCommands()
{
    static std::shared_ptr<SoftJobCommands> commands;
    return commands;
}

SoftPdfViewer &pdfViewer()
{
    static SoftPdfViewer viewer;
    return viewer;
}

SoftScanReader &scanReader()
{
    static SoftScanReader reader;
    return reader;
}

} // namespace

const SoftPdfViewer &Soft_Pdf_Viewer()
{
    Require_Hook(Soft_Pdf_Viewer_Installed(), QStringLiteral("the soft window's PDF viewer"));
    return pdfViewer();
}

bool Soft_Pdf_Viewer_Installed()
{
    return bool(pdfViewer());
}

void Set_Soft_Pdf_Viewer(SoftPdfViewer viewer)
{
    pdfViewer() = std::move(viewer);
}

const SoftScanReader &Soft_Scan_Reader()
{
    Require_Hook(Soft_Scan_Reader_Installed(), QStringLiteral("the soft window's scan reader"));
    return scanReader();
}

bool Soft_Scan_Reader_Installed()
{
    return bool(scanReader());
}

void Set_Soft_Scan_Reader(SoftScanReader reader)
{
    scanReader() = std::move(reader);
}

SoftJobCommands &Soft_Job_Commands()
{
    Require_Hook(Soft_Job_Commands_Installed(), QStringLiteral("the soft job commands"));
    return *jobCommands();
}

bool Soft_Job_Commands_Installed()
{
    return jobCommands() != nullptr;
}

void Set_Soft_Job_Commands(std::shared_ptr<SoftJobCommands> commands)
{
    jobCommands() = std::move(commands);
}
