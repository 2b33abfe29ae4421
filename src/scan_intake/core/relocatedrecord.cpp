#include "relocatedrecord.h"

#include "csveva.h"
#include "errors.h"
#include "jobnames.h"
#include "paths.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "textfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Lines 5 to 8, as the record's writers label them.
constexpr const char *kFileLineLabels[] = {
    "Left Scan File Name",
    "Right Scan File Name",
    "Left Graphic File Name",
    "Right Graphic File Name",
};

constexpr int kPdfLine = 4;
constexpr int kFirstFileLine = 5;

} // namespace

QString recordLineFileName(const QString &line)
{
    // Only the first comma splits label from value, so a path containing commas stays whole; for
    // example, "Left Scan File Name,C:\Jobs\Smith L.wrl" gives "Smith L.wrl".
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0)
        return {};
    const QString value = line.mid(comma + 1);
    if (isAbsentPath(value))
        return {};
    return Get_File_Name(fromRecordPath(value));
}

QStringList relocatedRecordLines(const QStringList &lines, const QString &folder, const QString &pdfFile,
                                 const QString &source)
{
    if (lines.size() < kRelocatedRecordLines)
        throw SolvaneError(ErrorNumber::IncompleteRecord,
                           QDir::toNativeSeparators(source) + QStringLiteral(" is not a complete script record"));
    // Record line numbers count from 1, so line(5) is lines[4].
    auto line = [&lines](int number) { return lines[number - 1]; };
    auto inFolder = [&folder](const QString &name) { return recordPath(joinPath(folder, name)); };

    QStringList out = lines;
    out[kPdfLine - 1] = QStringLiteral("PDF File Name,") + recordPathField(pdfFile);

    for (int i = 0; i < 4; ++i) {
        const int number = kFirstFileLine + i;
        const QString name = recordLineFileName(line(number));
        // The label comes from the fixed table rather than being kept from the input line.
        out[number - 1] =
            QLatin1String(kFileLineLabels[i]) + u',' + (name.isEmpty() ? QStringLiteral("None") : inFolder(name));
    }
    return out;
}

void Update_CSV_File(const QString &csvDstFile, ScriptRecord &job, const QString &pdfFile)
{
    const QString folder = QFileInfo(csvDstFile).path();
    const QStringList lines = relocatedRecordLines(textfile::readLines(csvDstFile), folder, pdfFile, csvDstFile);
    textfile::writeLines(csvDstFile, lines);
    // Set only after the write, so a failed read or write leaves job.PdfFile unchanged.
    job.PdfFile = joinPath(folder, JobBaseName(job) + QStringLiteral(".Pdf"));
}
