#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text files the clinic's other programs and the laboratory read: Windows-1252,
// CR LF. Every reader accepts CR LF, LF or CR.
namespace textfile {

// A letter the code page cannot hold is written as its base letter where it
// has one ("Łoś" as "Los"), anything else it cannot hold as "?".
QByteArray encode1252(const QString &text);
QString decode1252(const QByteArray &bytes);
bool canEncode1252(QChar c);
// Capitals as far as Windows-1252 holds them: a letter whose capital it
// cannot hold ("ƒ", "µ") stays as it is, so what is saved reads back as the
// same text instead of "?".
QString upper1252(const QString &text);

// Splits on CR LF, LF or CR. A final line end does not add an empty line.
QStringList splitLines(const QString &text);

// The length of the UTF-8 byte-order mark some editors put at the start of
// a text file, 0 where there is none. It is no part of the file's first
// value, and no file we write carries one.
qsizetype byteOrderMarkLength(QByteArrayView bytes);

// Reads the whole file, a byte-order mark at its start left out; throws
// SolvaneError when it cannot be opened.
QStringList readLines(const QString &path);

// Writes the lines, each ended by CR LF, whole or not at all (savefile.h):
// on any failure the old file stays as it was and SolvaneError names the
// file and the system's reason.
void writeLines(const QString &path, const QStringList &lines);

// Same for raw bytes.
void writeBytes(const QString &path, const QByteArray &bytes);

} // namespace textfile
