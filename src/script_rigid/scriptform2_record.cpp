// The job record into the rigid window's "Job Data" boxes and back: a new
// job (Load_Data_1), a record read (Load_Data_2), Save_Data_Rigid, and the
// name and user lists. The order of the writes is part of the behaviour:
// each client name box renames the job's files as the names then stand.
#include "scriptform2.h"

#include "scriptform2_ui.h"

#include "jobnames.h"
#include "numbers.h"
#include "prescriptionjob.h"
#include "rigidtables.h"
#include "scriptrecord.h"
#include "sizechart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cmath>

void ScriptForm2::writeScanBoxes()
{
    showJobNumber();
    showJobFiles();
}

// The graphic files and the client names, each box renaming the files,
// then the scan's particulars. The names are taken once more before those,
// so the files carry the full base name even when a box already showed its
// name.
void ScriptForm2::writeNameBoxes()
{
    showGraphicFilesAndNames();
    nameFilesAfterClient();
    showScanParticulars();
}

void ScriptForm2::Load_Data_1(RigidOpening opening)
{
    ScriptRecord &job = currentJob();
    RigidForm::JobDataTab &jobData = ui->jobData;

    job.JobNumber = makeJobNumber(job);
    job.ReprocessedFromJob.clear();
    // Filling the lists chooses their first entries, which the job takes.
    const QString podiatrist = job.PodiatristName;
    const QString clinic = job.ClinicName;
    job.PodiatristName = Read_Podiatrists_Rigid();
    job.ClinicName = Read_Clinics_Rigid();
    // A job without a gender starts as "Male"; the gender a new job or an
    // intake window gave the client stays.
    if (job.Gender.isEmpty())
        job.Gender = QStringLiteral("Male");
    jobData.gender->setText(job.Gender);
    if (opening == RigidOpening::IntakeClient) {
        // The intake window's names are shown even when the lists do not
        // hold them, and the job keeps them.
        jobData.podiatrist->setEditText(podiatrist);
        jobData.clinic->setEditText(clinic);
        job.PodiatristName = podiatrist;
        job.ClinicName = clinic;
    }
    job.ClinicJobNumber.clear();
    // A fresh window's ticks may already stand as set, so no change reaches
    // the job: the job takes them first, then the boxes show them.
    job.PriorityReturn = false;
    job.ConfirmBeforeManufacture = false;
    job.SendConfirmationEmail = true;
    showTicks();
    PrescriptionJob::nameJobFilesForNewScript(job, JobKind::Rigid);
    PrescriptionJob::setScanTimesFromFiles(job);
    writeScanBoxes();

    for (QString *zero : {&job.HeelWidthL, &job.HeelWidthR, &job.ForefootWidthL, &job.ForefootWidthR, &job.ShellLengthL,
                          &job.ShellLengthR})
        *zero = QStringLiteral("0");
    job.SkiveAngleL = job.SkiveAngleR = QStringLiteral("0.0");

    job.DispenseDate = PrescriptionJob::defaultDispenseDate();
    jobData.dispenseDate->setText(job.DispenseDate);
    // The date shown is the default one even when the day turned meanwhile.
    job.DispenseDateNote = QStringLiteral("(default)");

    writeNameBoxes();
    Read_Tables_Rigids(job);
}

void ScriptForm2::Load_Data_2()
{
    ScriptRecord &job = currentJob();
    RigidForm::JobDataTab &jobData = ui->jobData;

    writeScanBoxes();
    jobData.gender->setText(job.Gender);
    // After any read the ticks show what the record held.
    showTicks();
    job.Notes.replace(u';', QLatin1String("\r\n"));
    // The record's names are shown even when the lists do not hold them.
    const QString podiatrist = job.PodiatristName;
    const QString clinic = job.ClinicName;
    jobData.podiatrist->setEditText(podiatrist);
    jobData.clinic->setEditText(clinic);
    jobData.dispenseDate->setText(job.DispenseDate);
    job.DispenseDateNote = PrescriptionJob::dispenseDateNote(job.DispenseDate);
    writeNameBoxes();

    deriveFootLengths(job);
    job.PfaL = num::format0_0(num::leadingNumber(job.PfaL));
    job.PfaR = num::format0_0(num::leadingNumber(job.PfaR));
    job.ScanPositionL = num::format0_0(std::fabs(num::leadingNumber(job.ScanPositionL)));
    job.ScanPositionR = num::format0_0(std::fabs(num::leadingNumber(job.ScanPositionR)));
    Read_Tables_Rigids(job);
}

void ScriptForm2::Save_Data_Rigid()
{
    ScriptRecord &job = currentJob();
    const RigidForm::JobDataTab &jobData = ui->jobData;
    job.ClinicJobNumber = jobData.patientFileNumber->text();
    job.PdfFile = jobData.pdfFile->text();
    job.DispenseDate = jobData.dispenseDate->text();
    job.ClientFirstName = jobData.firstName->text();
    job.ClientSurname = jobData.surname->text();
    job.OperatorCode = jobData.operatorCode->text();
    job.ScannerId = jobData.scannerId->text();
    deriveFootLengths(job);
}

QString ScriptForm2::Read_Podiatrists_Rigid()
{
    return fillPodiatrists();
}

QString ScriptForm2::Read_Clinics_Rigid()
{
    return fillClinics();
}
