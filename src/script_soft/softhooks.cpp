#include "softhooks.h"

#include "programhooks.h"

namespace {

ProgramHook<std::shared_ptr<SoftJobCommands>> jobCommands(QStringLiteral("the soft job commands"));
ProgramHook<SoftPdfViewer> pdfViewer(QStringLiteral("the soft window's PDF viewer"));
ProgramHook<SoftScanReader> scanReader(QStringLiteral("the soft window's scan reader"));

} // namespace

const SoftPdfViewer &Soft_Pdf_Viewer()
{
    return pdfViewer.get();
}

void Set_Soft_Pdf_Viewer(SoftPdfViewer viewer)
{
    pdfViewer.install(std::move(viewer));
}

const SoftScanReader &Soft_Scan_Reader()
{
    return scanReader.get();
}

void Set_Soft_Scan_Reader(SoftScanReader reader)
{
    scanReader.install(std::move(reader));
}

SoftJobCommands &Soft_Job_Commands()
{
    return *jobCommands.get();
}

void Set_Soft_Job_Commands(std::shared_ptr<SoftJobCommands> commands)
{
    jobCommands.install(std::move(commands));
}
