#pragma once

#include "jobcounter.h"

#include <QString>
#include <QStringList>
#include <optional>

struct ScriptRecord;

// "Solvane.Cfg": operator code, scanner id, counter, current user, further
// users up to the first empty line. The one reader and writer of the file.
struct MainConfig
{
    QStringList lines; // as read, at most the lines up to the first empty user line

    bool has(int lineNumber) const { return lines.size() >= lineNumber; }
    QString line(int lineNumber) const { return has(lineNumber) ? lines[lineNumber - 1] : QString(); }

    // The users: line 4 and the following lines up to the first empty one,
    // joined with ",". Empty when the file has no line 4.
    QString userList() const;
};

QString mainConfigPath();

// nullopt when the file does not exist. Short files give what they have. A
// file that cannot be read, or whose lines hold control characters or bytes
// that are no text (a file of another kind under its name), raises
// SolvaneError naming it: its counter is no number to go on from.
std::optional<MainConfig> readMainConfig();

// Where start-up and a new job take the file differently.
struct MainConfigUse
{
    // Line 2 of the file made when there is none.
    QString createdScannerId;
    // Line 4 and the lines after it are the current user and the user list
    // (at start-up; a new job keeps the user the user box shows).
    bool takesUsers = false;
};

enum class MainConfigSource { Read, Created };

// "Solvane.Cfg" into the job: the operator code, scanner id and counter of
// the lines the file has (the others stay as they were), and the users when
// `use` takes them. Without the file, the job takes the defaults ("VORMAK",
// the scanner id of `use`, counter 0, no user) and the file is made with
// them. JobCounterFromConfig is set only when the counter is the file's.
// A file that cannot be read raises SolvaneError and changes nothing else
// (it holds the counter, so it is never replaced by the defaults); one that
// cannot be made raises it after the defaults are taken.
MainConfigSource takeMainConfig(ScriptRecord &job, const MainConfigUse &use);

// Creates the file with its four default lines (the scanner id differs
// between start-up and a new job).
void createMainConfig(const QString &scannerId);

// The job commands' write-back: lines 1 and 2 as held, the counter "0000",
// then CurrentUser alone when it is as long as UserList (one user), else every
// name of UserList one per line. Atomic: a failure leaves the old file and throws.
void writeMainConfig(const ScriptRecord &job);

// The entries of a user list: the names of UserList up to the first empty
// one. None (the list is hidden) when there is only one user or none.
QStringList userListNames(const ScriptRecord &job);

// The counter line's value: its leading number to the nearest whole number,
// every digit kept.
JobCounterValue counterFromText(const QString &text);
