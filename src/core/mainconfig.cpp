/*
 * Reads, creates and writes the program's main configuration file, and moves its values into and
 * out of a ScriptRecord. readMainConfig checks the lines the program uses for control characters
 * before any value is taken. takeMainConfig copies those lines into the job, or falls back to
 * defaults and creates the file. writeMainConfig writes the job's values back. The users travel as
 * one comma-joined string in UserList; when its length equals CurrentUser's, the job is taken to
 * have a single user.
 */
#include "mainconfig.h"

#include "errors.h"
#include "messagetext.h"
#include "paths.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "textfile.h"

#include <QFileInfo>

#include <algorithm>

QString MainConfig::userList() const
{
    if (!has(4))
        return {};
    QString list = lines[3];
    for (int i = 4; i < lines.size() && !lines[i].isEmpty(); ++i)
        list += u',' + lines[i];
    return list;
}

QString mainConfigPath()
{
    return Paths::file(QStringLiteral("Solvane.Cfg"));
}

std::optional<MainConfig> readMainConfig()
{
    const QString path = mainConfigPath();
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    MainConfig config;
    config.lines = textfile::readLines(path);
    // The lines the program takes: the four fixed ones and the users up to
    // the first empty line. What follows is never read, so it may be anything.
    qsizetype used = std::min<qsizetype>(config.lines.size(), 4);
    while (used < config.lines.size() && !config.lines[used].isEmpty())
        ++used;
    for (qsizetype i = 0; i < used; ++i) {
        const QString &line = config.lines[i];
        if (std::any_of(line.begin(), line.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
            throw SolvaneError(ErrorNumber::BadFileFormat,
                               messagePath(path)
                                   + QStringLiteral(" cannot be read: its line %1 holds characters "
                                                    "that are no text.")
                                         .arg(i + 1));
    }
    return config;
}

MainConfigSource takeMainConfig(ScriptRecord &job, const MainConfigUse &use)
{
    // Until the file is read or made, the counter is no number of the clinic's.
    job.JobCounterFromConfig = false;
    if (const std::optional<MainConfig> config = readMainConfig()) {
        if (config->has(1))
            job.OperatorCode = config->line(1);
        if (config->has(2))
            job.ScannerId = config->line(2);
        if (config->has(3)) {
            job.JobCounterText = config->line(3);
            job.JobCounter = counterFromText(job.JobCounterText);
        }
        if (use.takesUsers) {
            job.CurrentUser = config->line(4);
            job.UserList = config->userList();
        }
        job.JobCounterFromConfig = true;
        return MainConfigSource::Read;
    }
    job.OperatorCode = QStringLiteral("VORMAK");
    job.ScannerId = use.createdScannerId;
    job.JobCounterText.clear();
    job.JobCounter = 0;
    if (use.takesUsers) {
        job.CurrentUser.clear();
        job.UserList.clear();
    }
    // The defaults are already in the job here, so if creating the file throws, the job keeps them
    // and JobCounterFromConfig stays false.
    createMainConfig(use.createdScannerId);
    job.JobCounterFromConfig = true;
    return MainConfigSource::Created;
}

void createMainConfig(const QString &scannerId)
{
    textfile::writeLines(mainConfigPath(), {QStringLiteral("VORMAK"), scannerId, QStringLiteral("0000"), QString()});
}

void writeMainConfig(const ScriptRecord &job)
{
    QStringList lines{job.OperatorCode, job.ScannerId, job.JobCounter.text()};
    // Equal lengths are taken as the single-user case, and CurrentUser is written alone; otherwise
    // the list is split back at its commas, stopping at the first empty name.
    if (job.CurrentUser.size() == job.UserList.size()) {
        lines << job.CurrentUser;
    } else {
        for (const QString &name : job.UserList.split(u',')) {
            if (name.isEmpty())
                break;
            lines << name;
        }
    }
    textfile::writeLines(mainConfigPath(), lines);
}

JobCounterValue counterFromText(const QString &text)
{
    return JobCounterValue::fromText(text);
}

QStringList userListNames(const ScriptRecord &job)
{
    if (job.UserList.size() == job.CurrentUser.size())
        return {};
    QStringList names;
    QString rest = job.UserList;
    while (!rest.isEmpty()) {
        const QString name = Get_Token_Comma(rest);
        if (name.isEmpty())
            break;
        names << name;
    }
    return names;
}
