/*
 * Splits text into fields and paths into folder and name, checks for files, passes status text on,
 * and waits by the clock while window events keep flowing. The four field splitters share
 * takeToken, which consumes its argument. The two path procedures share lastSeparator, so either
 * slash works. The status text, its sink and the skip flag live in function-local statics, so each
 * exists from its first use and keeps its value for the rest of the run.
 */
#include "shellhelpers.h"

#include "clock.h"
#include "numbers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <cmath>

namespace {

QString takeToken(QString &text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0) {
        QString whole = text;
        text.clear();
        return whole;
    }
    QString head = text.left(at);
    // Removing at + 1 drops the separator as well: "a,b" returns "a" and leaves "b" in the
    // argument.
    text.remove(0, at + 1);
    return head;
}

qsizetype lastSeparator(const QString &path)
{
    // Each lastIndexOf gives -1 when its slash is absent, so the max is -1 only when there is
    // neither. Adding 1 then gives the whole path as the name and an empty folder.
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

std::function<void(const QString &)> &statusSink()
{
    static std::function<void(const QString &)> sink;
    return sink;
}

QString &statusText()
{
    static QString text;
    return text;
}

bool &waitSkipped()
{
    static bool skipped = false;
    return skipped;
}

} // namespace

QString Get_Token_Comma(QString &text)
{
    return takeToken(text, u',');
}
QString Get_Token_Semicolon(QString &text)
{
    return takeToken(text, u';');
}
QString Get_Token_Space(QString &text)
{
    return takeToken(text, u' ');
}
QString Get_Token_Underscore(QString &text)
{
    return takeToken(text, u'_');
}

QString Get_File_Name(const QString &path)
{
    return path.mid(lastSeparator(path) + 1);
}

QString Get_Folder_Path(const QString &path)
{
    return path.left(lastSeparator(path) + 1);
}

bool File_Exists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

void Set_Status(const QString &text)
{
    statusText() = text;
    // An empty std::function is never invoked, so before a sink is installed the text is only
    // stored.
    if (statusSink())
        statusSink()(text);
}

QString lastStatus()
{
    return statusText();
}

void setStatusSink(std::function<void(const QString &)> sink)
{
    statusSink() = std::move(sink);
}

void setWaitSkipped(bool skipped)
{
    waitSkipped() = skipped;
}

void Wait_Milliseconds(int milliseconds)
{
    auto secondsNow = [] {
        const QTime t = Clock::now().time();
        return num::roundHalfEven(t.msecsSinceStartOfDay() / 1000.0);
    };
    const int start = secondsNow();
    // The end is in whole seconds: a 1500 ms wait starting at second 100 ends at
    // roundHalfEven(101.5), which is 102.
    const int finish = num::roundHalfEven(milliseconds / 1000.0 + start);
    QCoreApplication::processEvents();
    // A negative wait gives finish < start. Events are still pumped once before returning.
    if (waitSkipped() || finish < start)
        return;
    int now = start;
    while (now < finish) {
        QThread::msleep(10);
        QCoreApplication::processEvents();
        const int next = secondsNow();
        if (next < now) // the clock passed midnight
            return;
        now = next;
    }
}
