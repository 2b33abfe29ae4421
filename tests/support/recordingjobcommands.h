/*
 * Each of the five commands appends its own short name to calls, in the order run, and keeps the
 * host and job it was given.
 */
#pragma once

#include "jobcommands.h"

#include <QString>
#include <QStringList>

// Job commands that only record which was run, on which host and job.
class RecordingJobCommands : public JobCommands
{
public:
    QStringList calls;
    // Not owned; both stay null until the first command and are overwritten by each later one, so
    // they name only the latest call's arguments.
    JobCommandHost *host = nullptr;
    ScriptRecord *job = nullptr;

    void submitJob(JobCommandHost &h, ScriptRecord &j) override { note("Submit", h, j); }
    void saveJobLocally(JobCommandHost &h, ScriptRecord &j) override { note("SaveLocally", h, j); }
    void nextJob(JobCommandHost &h, ScriptRecord &j) override { note("Next", h, j); }
    void saveScript(JobCommandHost &h, ScriptRecord &j) override { note("SaveScript", h, j); }
    void openScript(JobCommandHost &h, ScriptRecord &j) override { note("OpenScript", h, j); }

private:
    void note(const char *what, JobCommandHost &h, ScriptRecord &j)
    {
        calls << QString::fromLatin1(what);
        host = &h;
        job = &j;
    }
};
