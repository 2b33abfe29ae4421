#pragma once

#include <QString>
#include <QStringList>

// The texts of messages, prompts and errors the user reads.

// Messages break their lines with CR LF, as the program has always shown them.
inline constexpr QLatin1String kMessageLineBreak("\r\n");

// The lines of a message joined with CR LF; an empty line gives a blank line:
// messageLines({"The Job Could Not Be Sent.", "", reason}).
QString messageLines(const QStringList &lines);

// A failure as the user reads it: "Error: " and the description. A
// description that already says "Error: " (one raised again after it was
// told, a reader's own wording) keeps its one: every road shows it once.
QString errorMessage(const QString &description);

// A file or folder as the user finds it on this machine: the working folder's
// real place (never the "C:\3DEriruvu\" of records and documents), with the
// system's own separators.
QString messagePath(const QString &path);
