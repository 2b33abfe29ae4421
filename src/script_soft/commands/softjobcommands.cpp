/*
 * Builds the soft kind of the shared job commands and installs it, wrapped in a
 * JobCommandSequence, together with the JSON writer and the option table print.
 */
#include "softjobcommands.h"

#include "jobsteps.h"
#include "optionform.h"
#include "softhooks.h"

#include "csveva.h"
#include "jsoncommand.h"
#include "optiontablepdf.h"
#include "scriptrecord.h"

JobCommandKind softJobCommandKind()
{
    JobCommandKind kind;
    kind.policy = softJobPolicy();
    kind.writeRecord = Write_CSV_EVA;
    // Ignores the path it is given, reads the job's record, makes the record's folder the current
    // folder and always reports success.
    kind.readRecord = [](ScriptRecord &job, const QString &) {
        Read_CSV_EVA(job);
        job.CurrentFolder = JobSteps::folderOf(job.CsvFile);
        return true;
    };
    // The order counts as confirmed when runOptionForm returns false.
    kind.confirmOrder = [] { return !OptionForm::runOptionForm(); };
    return kind;
}

void installSoftJobCommands(JobCommandKind kind, std::function<void()> endProgram)
{
    SoftJobCommands commands;
    commands.shared = std::make_shared<JobCommandSequence>(std::move(kind), std::move(endProgram));
    commands.writeJsonFile = writeJsonFile;
    commands.printOptionTable = printOptionTable;
    setSoftJobCommands(std::move(commands));
}
