#include "softhooks.h"

#include "scriptform1.h"

#include "programhooks.h"

namespace {

ProgramHook<std::shared_ptr<SoftJobCommands>> jobCommands(QStringLiteral("the soft job commands"));
ProgramHook<SoftPdfViewer> pdfViewer(QStringLiteral("the soft window's PDF viewer"));
ProgramHook<SoftStlImporter> stlImporter(QStringLiteral("the soft window's STL importer"));

} // namespace

const SoftPdfViewer &Soft_Pdf_Viewer()
{
    return pdfViewer.get();
}

void Set_Soft_Pdf_Viewer(SoftPdfViewer viewer)
{
    pdfViewer.install(std::move(viewer));
}

const SoftStlImporter &Soft_Stl_Importer()
{
    return stlImporter.get();
}

void Set_Soft_Stl_Importer(SoftStlImporter importer)
{
    stlImporter.install(std::move(importer));
}

SoftJobCommands &Soft_Job_Commands()
{
    return *jobCommands.get();
}

void Set_Soft_Job_Commands(std::shared_ptr<SoftJobCommands> commands)
{
    jobCommands.install(std::move(commands));
}
