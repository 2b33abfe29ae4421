#pragma once

#include <QString>
#include <QStringList>

struct ScriptRecord;

// A job's script record (soft, or rigid with the same lines 1 to 8) taken
// into another clinic folder: its lines 4 to 8 name the job's PDF, scans
// and images, and must name them in the new folder.

// The number of lines a record needs before it can be rewritten.
inline constexpr int kRelocatedRecordLines = 8;

// The file name a record line names, or empty when the line names none
// ("None", nothing after the label). The value is read as records carry it
// ("C:\3DEriruvu\..." or any other path, "\" or "/").
QString recordLineFileName(const QString &line);

// The record's lines for `folder`:
//  - line 4 "PDF File Name," and `pdfFile`, the job's PDF where it is once
//    the job has moved, or "None" when it is empty: a name made up from the
//    scans would send the laboratory looking for a file that is not there;
//  - lines 5 to 8 their fixed labels and "None", or the same file name in
//    `folder`;
//  - every other line as it is.
// Paths are written as records carry them (recordPath). Throws SolvaneError
// when there are fewer than eight lines.
QStringList relocatedRecordLines(const QStringList &lines, const QString &folder, const QString &pdfFile,
                                 const QString &source);

// Rewrites the record at `csvDstFile`, just copied into its new folder, for
// that folder and the job's PDF `pdfFile` (see relocatedRecordLines),
// replacing it whole (a failed write leaves it as it was), and sets
// job.PdfFile to <folder>/<JobBaseName>.Pdf. A record of fewer than eight
// lines is left as it is and raises SolvaneError.
void Update_CSV_File(const QString &csvDstFile, ScriptRecord &job, const QString &pdfFile);
