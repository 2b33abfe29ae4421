/*
 * Decides which pages each prescription document gets and draws them in that order, on a given
 * PdfWriter or on a new QtPdfWriter. scriptPdfPages builds the list from the command, the document
 * and the image files present. composeScriptPdf walks that list, sending the prescription and
 * other-information pages to the rigid or soft functions and the image pages to the document, and
 * then ends the document. writeScriptPdfs first folds the job's line breaks in place, then writes
 * the main and the full document with one writer.
 */
#include "scriptpdfs.h"

#include "paths.h"
#include "prescriptiondocument.h"
#include "qtpdfwriter.h"
#include "rigidscriptpages.h"
#include "scriptrecord.h"

QList<ScriptPage> scriptPdfPages(const ScriptRecord &job, JobKind, PdfCommand command, PdfDocument document)
{
    // Every document starts with the prescription page. The main document adds "OTHER INFORMATION"
    // except when a job is submitted, and never gets image pages.
    QList<ScriptPage> pages{ScriptPage::Prescription};
    if (document == PdfDocument::Main) {
        if (command != PdfCommand::SubmitJob)
            pages << ScriptPage::OtherInformation;
        return pages;
    }

    pages << ScriptPage::OtherInformation;
    const bool left = !isAbsentPath(job.LeftGraphicFile);
    const bool right = !isAbsentPath(job.RightGraphicFile);
    const bool instructions = !isAbsentPath(job.JobImageFile);
    // Only SaveScript puts the instructions page before the graphics; the other commands put it
    // last. For example, SubmitJob with both graphics and a job image gives Prescription,
    // OtherInformation, LeftGraphic, RightGraphic, Instructions.
    if (command == PdfCommand::SaveScript && instructions)
        pages << ScriptPage::Instructions;
    if (left)
        pages << ScriptPage::LeftGraphic;
    if (right)
        pages << ScriptPage::RightGraphic;
    if (command != PdfCommand::SaveScript && instructions)
        pages << ScriptPage::Instructions;
    return pages;
}

void composeScriptPdf(PdfWriter &writer, const ScriptRecord &job, const ScriptPdfRequest &request, PdfDocument document,
                      const QString &path)
{
    PrescriptionDocument doc(writer, job);
    doc.PdfPageNumber = 1;
    try {
        // The prescription page must stay first, because it calls beginScriptDocument, which
        // begins the document at path.
        for (ScriptPage page : scriptPdfPages(job, request.kind, request.command, document)) {
            switch (page) {
            case ScriptPage::Prescription:
                if (request.kind == JobKind::Rigid)
                    Begin_Rigid_Script_PDF(doc, path);
                else
                    Begin_EVA_Script_PDF(doc, path, request.scanPositions);
                break;
            case ScriptPage::OtherInformation:
                if (request.kind == JobKind::Rigid)
                    Draw_Rigid_Other_Info(doc);
                else
                    Draw_EVA_Other_Info(doc);
                break;
            case ScriptPage::LeftGraphic: doc.Draw_Left_Graphic_Page(); break;
            case ScriptPage::RightGraphic: doc.Draw_Right_Graphic_Page(); break;
            case ScriptPage::Instructions: doc.Draw_Instructions_Page(); break;
            }
        }
        doc.End_PDF_Document();
    } catch (...) {
        writer.pdfAbortDocument();
        throw;
    }
}

void writeScriptPdf(const ScriptRecord &job, const ScriptPdfRequest &request, PdfDocument document, const QString &path)
{
    QtPdfWriter writer;
    composeScriptPdf(writer, job, request, document, path);
}

void foldDocumentLineBreaks(ScriptRecord &job, JobKind kind)
{
    job.TopCoverL = foldLineBreaks(job.TopCoverL);
    job.TopCoverR = foldLineBreaks(job.TopCoverR);
    job.InsoleOptionsL = foldLineBreaks(job.InsoleOptionsL);
    job.InsoleOptionsR = foldLineBreaks(job.InsoleOptionsR);
    // Notes are folded only for rigid jobs; the soft page passes its notes unfolded, so their
    // lines become rows of their own.
    if (kind == JobKind::Rigid)
        job.Notes = foldLineBreaks(job.Notes);
}

void writeScriptPdfs(ScriptRecord &job, const ScriptPdfRequest &request)
{
    foldDocumentLineBreaks(job, request.kind);
    QtPdfWriter writer;
    // The main document is written first; an exception there leaves the full document unwritten.
    composeScriptPdf(writer, job, request, PdfDocument::Main, job.PdfFile);
    composeScriptPdf(writer, job, request, PdfDocument::Full, job.FullPdfFile);
}

void writeEvaScriptPdfs(ScriptRecord &job, PdfCommand command, const ScanPositionOptions &scanPositions)
{
    writeScriptPdfs(job, ScriptPdfRequest{JobKind::Soft, command, scanPositions});
}

void writeRigidScriptPdfs(ScriptRecord &job, PdfCommand command)
{
    // Rigid jobs take no scan position options.
    writeScriptPdfs(job, ScriptPdfRequest{JobKind::Rigid, command, {}});
}
