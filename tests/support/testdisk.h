#pragma once

#include "diskfile.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <functional>

// Stands in for the disk every file of ours reaches while it lives. Each
// step goes on to the real disk after it is noted in `steps`, as "<step>
// <file>" with the file named as the program names it (a temporary by its
// target's name) and followed by what `note` adds (what lay on the disk at
// that moment). A step fails, as a full or broken disk would, where `answer`
// gives an errno value; `freeBytes` (when not negative) is the room left, and
// a write that does not fit takes what fits and fails with "No space left on
// device", as a real disk does.
class TestDisk : public disk::Disk
{
public:
    using Note = std::function<QString(const QString &step, const QString &path)>;
    using Answer = std::function<int(const QString &step, const QString &path)>;

    explicit TestDisk(Note note = {})
        : m_note(std::move(note)),
          m_previous(disk::installDisk(this))
    {}
    ~TestDisk() override { disk::installDisk(m_previous); }
    TestDisk(const TestDisk &) = delete;
    TestDisk &operator=(const TestDisk &) = delete;

    QStringList steps;
    Answer answer;
    qint64 freeBytes = -1;
    // Every byte the disk took so far.
    qint64 bytesWritten = 0;

    // The steps of one kind ("sync", "rename", ...), in their order.
    QStringList stepsOf(const QString &kind) const
    {
        QStringList found;
        for (const QString &step : steps)
            if (step.startsWith(kind + u' '))
                found << step;
        return found;
    }

    // The file a path stands for: our temporary by its target's name.
    static QString fileNameOf(const QString &path)
    {
        static const QRegularExpression temporary(QStringLiteral(R"(\.[A-Za-z0-9]{6}\.partial~$)"));
        return QFileInfo(path).fileName().remove(temporary);
    }

    int create(const disk::Path &path, disk::OpenFile &file) override
    {
        return step(QStringLiteral("create"), path, [&] { return disk::Disk::create(path, file); });
    }
    int open(const disk::Path &path, disk::OpenFile &file) override
    {
        return step(QStringLiteral("open"), path, [&] { return disk::Disk::open(path, file); });
    }
    int write(const disk::OpenFile &file, std::uint64_t offset, const char *data, std::size_t size) override
    {
        return step(QStringLiteral("write"), file.path, [&] {
            const auto fits = freeBytes < 0 ? size : std::min<std::size_t>(size, static_cast<std::size_t>(freeBytes));
            if (freeBytes >= 0)
                freeBytes -= static_cast<qint64>(fits);
            bytesWritten += static_cast<qint64>(fits);
            const int error = disk::Disk::write(file, offset, data, fits);
            return error != 0 ? error : fits < size ? ENOSPC : 0;
        });
    }
    int sync(const disk::OpenFile &file) override
    {
        return step(QStringLiteral("sync"), file.path, [&] { return disk::Disk::sync(file); });
    }
    int close(disk::OpenFile &file) override
    {
        const disk::Path path = file.path;
        const int error = disk::Disk::close(file); // a handle is never left open
        const int answered = step(QStringLiteral("close"), path, [] { return 0; });
        return error != 0 ? error : answered;
    }
    int syncFolder(const disk::Path &folder) override
    {
        return step(QStringLiteral("folder"), folder, [&] { return disk::Disk::syncFolder(folder); });
    }
    int rename(const disk::Path &from, const disk::Path &to) override
    {
        return step(QStringLiteral("rename"), to, [&] { return disk::Disk::rename(from, to); });
    }
    int link(const disk::Path &from, const disk::Path &to) override
    {
        return step(QStringLiteral("link"), to, [&] { return disk::Disk::link(from, to); });
    }
    int remove(const disk::Path &path) override
    {
        return step(QStringLiteral("remove"), path, [&] { return disk::Disk::remove(path); });
    }

private:
    template <typename Do>
    int step(const QString &kind, const disk::Path &path, Do &&doIt)
    {
        const QString qpath = QString::fromStdString(path.string());
        QString line = kind + u' ' + fileNameOf(qpath);
        if (m_note)
            line += QStringLiteral(", ") + m_note(kind, qpath);
        steps << line;
        if (answer)
            if (const int error = answer(kind, qpath))
                return error;
        return doIt();
    }

    Note m_note;
    disk::Disk *m_previous;
};
