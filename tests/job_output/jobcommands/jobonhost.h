#pragma once

// Ann Lee's job, of either kind, on a stand-in of the prescription window,
// for the job commands to run on.

#include "jobcommandsequence.h"

#include "fakejobhost.h"
#include "fakeshell.h"
#include "pipelinefixture.h"
#include "scriptedprompter.h"
#include "standinruns.h"
#include "testhome.h"

#include "jobnames.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "shellservices.h"
#include "sizechart.h"
#include "windowregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

// The job numbered from `counter` (AB<counter>): sizes set, names typed,
// both scans, photos and models in the work folder `workFolder` (under the
// working folder), "Solvane.Cfg" holding the counter; cast mode, so that no
// measurement is asked. The commands are of `commandKind`, with a companion
// window text of this run alone: the "already running" check looks at every
// process of the machine.
struct JobOnHost
{
    TestHome home;
    std::shared_ptr<ScriptedPrompter> prompter = ScriptedPrompter::install();
    FakeShell shell;
    FakeJobHost host;
    JobKind kind;
    QString work;
    QString log = home.path(QStringLiteral("standin.log"));
    int programEnds = 0;
    JobCommandSequence commands;

    JobOnHost(JobCommandKind commandKind, const QString &workFolder, int counter)
        : kind(commandKind.policy.kind),
          work(home.path(workFolder)),
          commands(isolated(std::move(commandKind)), [this] { ++programEnds; })
    {
        using fixture::put;
        windowRegistry().reset();
        setShell(&shell);
        setWaitSkipped(true);
        currentJob() = ScriptRecord{};
        ScriptRecord &job = currentJob();
        job.OperatorCode = QStringLiteral("AB");
        job.ScannerId = QStringLiteral("A0000");
        job.JobCounter = counter;
        job.CurrentUser = job.UserList = QStringLiteral("Ann");
        job.CurrentFolder = work;
        job.DataFolder = home.path(QStringLiteral("Data/"));
        job.ArchiveFolder = home.path(QStringLiteral("Archive/"));
        job.DeleteWorkingFilesFlag = true;
        job.CastModeFlag = true;
        Set_Default_Sizes(job);
        job.FootSizeL = job.FootSizeR = QStringLiteral("7");
        QDir().mkpath(home.path(QStringLiteral("Jobs")));
        QDir().mkpath(home.path(QStringLiteral("Archive")));

        job.LeftScanFile = put(work + QStringLiteral("/Lee_Ann_L.Wrl"), "left scan");
        job.RightScanFile = put(work + QStringLiteral("/Lee_Ann_R.Wrl"), "right scan");
        job.LeftLcfFile = put(work + QStringLiteral("/Lee_Ann_L.Lcf"), QByteArray(150, 'L'));
        job.RightLcfFile = put(work + QStringLiteral("/Lee_Ann_R.Lcf"), QByteArray(150, 'R'));
        job.LeftGraphicFile = put(work + QStringLiteral("/Lee_Ann_L.Jpg"), "left photo");
        job.RightGraphicFile = put(work + QStringLiteral("/Lee_Ann_R.Jpg"), "right photo");
        // The name boxes keep the job's names as they are typed.
        job.ClientFirstName = host.firstNameBox = QStringLiteral("Ann");
        job.ClientSurname = host.surnameBox = QStringLiteral("Lee");
        writeConfig(counter);
    }

    ~JobOnHost()
    {
        fixture::forgetStandinSettings();
        windowRegistry().reset();
        setShell(nullptr);
        setPrompter(nullptr);
    }

    JobOnHost(const JobOnHost &) = delete;
    JobOnHost &operator=(const JobOnHost &) = delete;

    QString config() const { return home.path(QStringLiteral("Solvane.Cfg")); }
    void writeConfig(int counter) const
    {
        fixture::put(config(), "AB\r\nA0000\r\n" + QByteArray::number(counter).rightJustified(4, '0') + "\r\nAnn\r\n");
    }

    // A file name of the job: "R_" in front for a rigid job.
    QString named(const QString &base) const { return jobFileStem(base, kind); }
    // The objectName of the kind's order confirmation.
    const char *confirmation() const { return kind == JobKind::Soft ? "OptionForm" : "OptionForm_Rigid"; }

    // What the job commands show, as "title: text" lines.
    QStringList shown() const
    {
        QStringList out;
        for (const ScriptedPrompter::Call &c : prompter->calls)
            out << c.title + QStringLiteral(": ") + c.text;
        return out;
    }

    // As the window's command handler runs a button.
    template <typename F>
    void press(F &&command)
    {
        runCommand(std::forward<F>(command));
    }

private:
    static JobCommandKind isolated(JobCommandKind commandKind)
    {
        commandKind.policy.companionWindowText =
            QStringLiteral("companion-commands-") + QString::number(QCoreApplication::applicationPid());
        return commandKind;
    }
};
