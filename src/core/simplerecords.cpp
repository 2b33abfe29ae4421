/*
 * Builds and writes the intake windows' simple soft records. Each builder first rewrites job
 * fields: the file paths, the list fields joined with ",", and for Simple2 the names, job number
 * and measurements from the boxes. It then passes the job and a form from simpleForm to
 * buildSoftRecord. The writers save the lines to CsvFile and only then point RecordFile at it.
 */
#include "simplerecords.h"

#include "csveva.h"
#include "numbers.h"
#include "paths.h"
#include "scriptrecord.h"
#include "side.h"
#include "textfile.h"

#include <utility>

namespace {

// The laboratory's tools read the intake record's lists at "," as the
// intake windows have always written them.
void takeListsWithCommas(ScriptRecord &job)
{
    const QString comma = QStringLiteral(",");
    // The converted texts are stored back into the job, so these fields stay changed after the
    // record is built.
    for (QString *value : {&job.TopCoverL, &job.TopCoverR, &job.InsoleOptionsL, &job.InsoleOptionsR, &job.Notes})
        *value = recordField(*value, comma);
}

void noneWhenEmpty(QString &path)
{
    if (path.isEmpty())
        path = QStringLiteral("None");
}

// A graphic as it stands: an empty one stays an empty field.
QString graphicField(const QString &path)
{
    return path.isEmpty() ? QString() : recordPathField(path);
}

SoftRecordForm simpleForm(const ScriptRecord &job, const QString &title)
{
    SoftRecordForm form;
    form.title = title;
    form.leftModel = recordPathField(job.LeftLcfFile);
    form.rightModel = recordPathField(job.RightLcfFile);
    form.leftGraphic = graphicField(job.LeftGraphicFile);
    form.rightGraphic = graphicField(job.RightGraphicFile);
    // The e-mail choice is ";Y" whatever SendConfirmationEmail holds.
    form.podiatrist = recordField(job.PodiatristName) + QStringLiteral(";Y");
    return form;
}

} // namespace

QString intakeMeasurementText(const QString &typed)
{
    // numberBoxText makes a decimal comma a point first: "2,50" becomes "2.50", whose leading
    // number 2.5 gives "2.5".
    return num::shortestText(num::leadingNumber(num::numberBoxText(typed)));
}

void takeIntakeMeasurements(ScriptRecord &job, const PellmarMeasurements &m, bool asNumbers)
{
    // Each row pairs one measurement's left and right boxes with the job's two fields;
    // side.index() picks the matching entry of both.
    const std::array<std::pair<const std::array<QString, 2> *, std::array<QString *, 2>>, 4> rows{{
        {&m.ForefootVarus, {&job.ForefootVarusL, &job.ForefootVarusR}},
        {&m.ForefootValgus, {&job.ForefootValgusL, &job.ForefootValgusR}},
        {&m.VarusLength, {&job.VarusLengthL, &job.VarusLengthR}},
        {&m.HeelDotLength, {&job.HeelDotLengthL, &job.HeelDotLengthR}},
    }};
    for (const auto &[boxes, fields] : rows)
        for (const Side side : bothSides)
            *fields[side.index()] =
                asNumbers ? intakeMeasurementText((*boxes)[side.index()]) : num::numberBoxText((*boxes)[side.index()]);
}

QString simpleRecordTitle(int iType)
{
    switch (iType) {
    case 0: return QLatin1String(kSoftRecordTitle);
    case 1: return QLatin1String(kSoftRecordTitle) + QStringLiteral(" (RIGID)");
    default: return {};
    }
}

QStringList buildCsvSimple1(ScriptRecord &job)
{
    // These are set before simpleForm reads them, so all four file lines of the record say "None".
    for (QString *path : {&job.LeftLcfFile, &job.RightLcfFile, &job.LeftGraphicFile, &job.RightGraphicFile})
        *path = QStringLiteral("None");
    takeListsWithCommas(job);
    return buildSoftRecord(job, simpleForm(job, QLatin1String(kSoftRecordTitle)));
}

QStringList buildCsvSimple2(ScriptRecord &job, const IntakeBoxTexts &boxes, int iType)
{
    // Only the model files become "None". The graphics go through graphicField, where an empty one
    // stays an empty field.
    noneWhenEmpty(job.LeftLcfFile);
    noneWhenEmpty(job.RightLcfFile);
    job.ClientFirstName = boxes.Text1;
    job.ClientSurname = boxes.Text2;
    job.JobNumber = boxes.Text3;
    takeIntakeMeasurements(job, boxes.measurements);
    takeListsWithCommas(job);
    return buildSoftRecord(job, simpleForm(job, simpleRecordTitle(iType)));
}

void Write_CSV_Simple1(ScriptRecord &job)
{
    textfile::writeLines(job.CsvFile, buildCsvSimple1(job));
    // This runs only after writeLines returns. If the write throws, RecordFile still names the
    // job's earlier record.
    job.RecordFile = job.CsvFile;
}

void Write_CSV_Simple2(ScriptRecord &job, const IntakeBoxTexts &boxes, int iType)
{
    textfile::writeLines(job.CsvFile, buildCsvSimple2(job, boxes, iType));
    job.RecordFile = job.CsvFile;
}
