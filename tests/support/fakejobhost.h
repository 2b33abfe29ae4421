#pragma once

#include "jobcommands.h"
#include "scriptrecord.h"

#include <QString>
#include <QStringList>

// A prescription window as its job commands see it: the boxes they show
// things in, the foot sizes as the job holds them, and the fields moved to
// the job as a window would. It records what the commands asked of it.
class FakeJobHost : public JobCommandHost
{
public:
    explicit FakeJobHost(ScriptRecord &job = currentJob())
        : m_job(job)
    {}

    QStringList calls;
    // "Job Number", "PDF Output File" and the client name boxes.
    QString jobNumberBox, pdfPathBox, firstNameBox, surnameBox;

    // The scan position signs the window shows: external on the left foot,
    // internal on the right, so that a sign taken from the other foot shows.
    ScanPositionSigns signs{{true, false}, {false, true}};
    ScanPositionSigns scanPositionSigns() const override { return signs; }

    QString footSizeEntered(Side side) override { return side == Side::Left ? m_job.FootSizeL : m_job.FootSizeR; }
    void saveFields() override
    {
        calls << QStringLiteral("saveFields");
        m_job.PdfFile = pdfPathBox;
        m_job.ClientFirstName = firstNameBox;
        m_job.ClientSurname = surnameBox;
    }
    void showClientFirstName(const QString &name) override { firstNameBox = name; }
    void showClientSurname(const QString &name) override { surnameBox = name; }
    void showPdfPath() override { pdfPathBox = m_job.PdfFile; }
    QString pdfPathShown() const override { return pdfPathBox; }
    void showJobNumber() override { jobNumberBox = m_job.JobNumber; }
    void showOpenedScript() override
    {
        calls << QStringLiteral("showOpenedScript");
        jobNumberBox = m_job.JobNumber;
        pdfPathBox = m_job.PdfFile;
        firstNameBox = m_job.ClientFirstName;
        surnameBox = m_job.ClientSurname;
    }
    void closeWindow() override { calls << QStringLiteral("closeWindow"); }

private:
    ScriptRecord &m_job;
};
