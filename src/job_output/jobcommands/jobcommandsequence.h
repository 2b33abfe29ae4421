#pragma once

#include "jobcommands.h"
#include "jobpolicy.h"

#include <QString>

#include <functional>

// What the job commands do their own way for a soft and for a rigid job,
// beside the policy's names, wording and companion program.
struct JobCommandKind
{
    JobPolicy policy;
    // The script record to job.CsvFile.
    std::function<void(ScriptRecord &job)> writeRecord;
    // "Open Script": the record at `path` into the job, whole or not at all.
    // False stops the command quietly (the user was told why).
    std::function<bool(ScriptRecord &job, const QString &path)> readRecord;
    // The order confirmation; true when the user accepted the order.
    std::function<bool()> confirmOrder;
    // "Save Job Locally" takes the PDF path back from its box once the order
    // is confirmed (the rigid window does; the soft one keeps PdfFile).
    bool pdfPathFromBox = false;
};

// The job commands of both prescription windows, in one order for both:
// "Submit Job to Laboratory", "Save Job Locally", "Next Job", "Save Script"
// and "Open Script". The window drives them through its host; the kind holds
// what differs by kind of job (record, confirmation, names, wording,
// companion program). Each runs inside the window's command handler, which
// shows an error it raises as "Error: ...".
//
// Submit and Save Job Locally refuse a job numbered from a counter that
// "Solvane.Cfg" could not give, and stop at the first failure before the
// job's archive is written and verified: nothing is then sent, deleted or
// counted. Once the archive is verified the advanced counter is written
// before anything is sent, and a counter that cannot be written stops the
// command with the archive kept; after that the command always runs to "Job
// Complete", showing the trouble of a later step as a warning.
class JobCommandSequence : public JobCommands
{
public:
    // `endProgram` ends the program once the companion has the job (tests
    // count the call instead).
    explicit JobCommandSequence(JobCommandKind kind, std::function<void()> endProgram = {});

    void submitJob(JobCommandHost &host, ScriptRecord &job) override;
    void saveJobLocally(JobCommandHost &host, ScriptRecord &job) override;
    // The next job number, in memory only.
    void nextJob(JobCommandHost &host, ScriptRecord &job) override;
    // The record under a chosen name with job number "0000", and both
    // documents with the job's number; JobNumber is restored however it ends.
    void saveScript(JobCommandHost &host, ScriptRecord &job) override;
    // A record chosen by the user, read whole or not at all, then the second
    // pair question: No takes the next job number.
    void openScript(JobCommandHost &host, ScriptRecord &job) override;

private:
    enum class Finish { Submit, SaveLocally };
    void finishJob(JobCommandHost &host, ScriptRecord &job, Finish finish);

    JobCommandKind m_kind;
    std::function<void()> m_endProgram;
};
