#include "errors.h"
#include "mainconfig.h"
#include "savefile.h"
#include "scriptrecord.h"
#include "testdisk.h"
#include "testhome.h"
#include "textfile.h"

#include <QtTest>

#include <cerrno>
#include <functional>

namespace {

QStringList filesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return names;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A text of `size` bytes that the code page and CR LF leave as it is.
QStringList linesOf(int size)
{
    QStringList lines;
    for (int written = 0; written < size; written += 100)
        lines << QString(98, QChar(u'a' + (written / 100) % 26));
    return lines;
}

// The three ways our code hands bytes to the disk; each throws the message
// the user would read.
using Writer = std::function<void(const QString &path, const QByteArray &bytes)>;

Writer byName(const QString &name)
{
    if (name == "bytes")
        return [](const QString &path, const QByteArray &bytes) { textfile::writeBytes(path, bytes); };
    if (name == "lines")
        return [](const QString &path, const QByteArray &bytes) {
            textfile::writeLines(path, textfile::splitLines(QString::fromLatin1(bytes)));
        };
    return [](const QString &path, const QByteArray &bytes) {
        SaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw SolvaneError(ErrorNumber::FileWrite, "Cannot write " + path + ": " + file.errorString());
        // In pieces, as the image and document writers hand them over.
        for (qsizetype at = 0; at < bytes.size(); at += 1000)
            file.write(bytes.mid(at, 1000));
        if (!file.commit())
            throw SolvaneError(ErrorNumber::FileWrite, "Cannot write " + path + ": " + file.errorString());
    };
}

} // namespace

class TestDiskFile : public QObject
{
    Q_OBJECT

private slots:
    // A disk that fills at any point of a write: the old file stays as it
    // was, no temporary is left, and the error names the file and the
    // system's reason. A write that fits exactly is whole.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("fits");
        const qint64 size = linesOf(20000).join("\r\n").size() + 2;
        for (const QString writer : {"bytes", "lines", "device"}) {
            QTest::addRow("%s, nothing free", qPrintable(writer)) << writer << qint64(0) << false;
            QTest::addRow("%s, one byte", qPrintable(writer)) << writer << qint64(1) << false;
            QTest::addRow("%s, 4 KB", qPrintable(writer)) << writer << qint64(4096) << false;
            QTest::addRow("%s, one byte short", qPrintable(writer)) << writer << size - 1 << false;
            QTest::addRow("%s, exactly enough", qPrintable(writer)) << writer << size << true;
        }
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(QString, writer);
        QFETCH(qint64, room);
        QFETCH(bool, fits);
        TestHome home;
        const QString path = home.path("Data/record.Csv");
        home.write("Data/record.Csv", "the old record\r\n");
        const QByteArray bytes = linesOf(20000).join("\r\n").toLatin1() + "\r\n";

        TestDisk disk;
        disk.freeBytes = room;
        try {
            byName(writer)(path, bytes);
            QVERIFY2(fits, "a write the disk could not hold was reported as done");
        } catch (const SolvaneError &error) {
            QVERIFY2(!fits, qPrintable(error.description()));
            QVERIFY2(error.description().contains(path), qPrintable(error.description()));
            QVERIFY2(error.description().endsWith(": No space left on device"), qPrintable(error.description()));
        }
        QCOMPARE(contents(path), fits ? bytes : QByteArray("the old record\r\n"));
        QCOMPARE(filesIn(home.path("Data")), QStringList{"record.Csv"});
    }

    // Whichever step the disk refuses, the old file stays and the
    // temporary goes; the rename comes only after the flush.
    void failedStepKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("error");
        QTest::newRow("create") << "create" << EACCES;
        QTest::newRow("write") << "write" << EIO;
        QTest::newRow("flush") << "sync" << EIO;
        QTest::newRow("close") << "close" << ENOSPC;
        QTest::newRow("rename") << "rename" << EXDEV;
    }
    void failedStepKeepsTheOldFile()
    {
        QFETCH(QString, step);
        QFETCH(int, error);
        TestHome home;
        const QString path = home.path("Data/drawing.Vec");
        home.write("Data/drawing.Vec", "old");
        TestDisk disk;
        disk.answer = [&](const QString &kind, const QString &) { return kind == step ? error : 0; };

        try {
            disk::writeFile(diskPath(path), "new bytes");
            QFAIL("a failed step was reported as done");
        } catch (const disk::DiskError &failure) {
            QCOMPARE(failure.error(), error);
            QCOMPARE(QString::fromStdString(failure.path().string()), path);
            QVERIFY2(QString::fromLocal8Bit(failure.what()).endsWith(diskErrorText(error)), failure.what());
        }
        QCOMPARE(contents(path), QByteArray("old"));
        QCOMPARE(filesIn(home.path("Data")), QStringList{"drawing.Vec"});
        const QStringList order = disk.steps.filter(QRegularExpression("^(write|sync|rename) "));
        if (step == "rename")
            QCOMPARE(order, (QStringList{"write drawing.Vec", "sync drawing.Vec", "rename drawing.Vec"}));
    }

    // The job counter lives in "Solvane.Cfg": a write that fails must say
    // so and leave the counter that was there.
    void mainConfigKeepsItsCounterOnAFullDisk()
    {
        TestHome home;
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0041\r\nClinic1\r\n");
        ScriptRecord job;
        job.OperatorCode = "AB";
        job.ScannerId = "S1";
        job.JobCounter = 42;
        job.CurrentUser = "Clinic1";
        job.UserList = "Clinic1";
        TestDisk disk;
        disk.freeBytes = 3;

        QVERIFY_THROWS_EXCEPTION(SolvaneError, writeMainConfig(job));
        QCOMPARE(home.read("Solvane.Cfg"), QByteArray("AB\r\nS1\r\n0041\r\nClinic1\r\n"));
        QCOMPARE(filesIn(home.root()), QStringList{"Solvane.Cfg"});
    }

    // Image and document writers seek back to fill in what they learn at the
    // end; pieces of every size land where they were written.
    void deviceTakesWritesAnywhere()
    {
        TestHome home;
        const QString path = home.path("Data/image.Tif");
        QByteArray expected(600 * 1024, 'a');
        SaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(expected), expected.size());
        QVERIFY(file.seek(4));
        QCOMPARE(file.write("HEAD"), 4);
        expected.replace(4, 4, "HEAD");
        QVERIFY(file.seek(expected.size() + 10));
        QCOMPARE(file.write("tail"), 4);
        expected += QByteArray(10, '\0') + "tail";
        QCOMPARE(file.size(), expected.size());
        QVERIFY(!QFile::exists(path));
        QVERIFY(file.commit());
        QCOMPARE(contents(path), expected);
    }

    void deviceClosedWithoutCommitLeavesNoTrace()
    {
        TestHome home;
        const QString path = home.path("Data/page.Pdf");
        home.write("Data/page.Pdf", "old");
        {
            SaveFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("half a document");
        }
        QCOMPARE(contents(path), QByteArray("old"));
        QCOMPARE(filesIn(home.path("Data")), QStringList{"page.Pdf"});
    }

    // A copy keeps what the scan lists show (the time of last writing) and
    // who may read the file; a copy the disk cannot hold keeps the target.
    void copyIsWholeOrNotThere()
    {
        TestHome home;
        const QString source = home.path("Data/scan.Wrl");
        const QString target = home.path("Data/Clinic/scan.Wrl");
        home.write("Data/scan.Wrl", QByteArray(3 << 20, 's'));
        home.write("Data/Clinic/scan.Wrl", "older scan");
        const QDateTime written = QDateTime::currentDateTime().addDays(-3);
        {
            QFile file(source);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        }
        {
            TestDisk disk;
            disk.freeBytes = 1 << 20;
            QVERIFY_THROWS_EXCEPTION(disk::DiskError, disk::copyFile(diskPath(source), diskPath(target)));
            QCOMPARE(contents(target), QByteArray("older scan"));
            QCOMPARE(filesIn(home.path("Data/Clinic")), QStringList{"scan.Wrl"});
        }
        disk::copyFile(diskPath(source), diskPath(target));
        QCOMPARE(contents(target), contents(source));
        QCOMPARE(QFileInfo(target).lastModified().toSecsSinceEpoch(), written.toSecsSinceEpoch());
        QCOMPARE(QFileInfo(target).permissions() & 0x0FFF, QFileInfo(source).permissions() & 0x0FFF);

        try {
            disk::copyFile(diskPath(home.path("Data/gone.Wrl")), diskPath(target));
            QFAIL("a missing source was copied");
        } catch (const disk::DiskError &error) {
            QCOMPARE(error.action(), std::string("Cannot read"));
            QCOMPARE(error.error(), ENOENT);
        }
    }

    // Every writer's message of a failed write is built alike: the file
    // (or what the user knows it by) and the system's reason when there is
    // one.
    void testWriteFailureText_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("withReason");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        QTest::newRow("file and reason") << "C:\\Data\\Job.Csv" << true << "No space left on device"
                                         << "Cannot write C:\\Data\\Job.Csv: No space left on device";
        QTest::newRow("archive") << "the archive Job.Zip" << true << "Permission denied"
                                 << "Cannot write the archive Job.Zip: Permission denied";
        QTest::newRow("empty reason kept") << "a.Jpg" << true << QString() << "Cannot write a.Jpg: ";
        QTest::newRow("no reason") << "a.Jpg" << false << QString() << "Cannot write a.Jpg";
    }
    void testWriteFailureText()
    {
        QFETCH(QString, what);
        QFETCH(bool, withReason);
        QFETCH(QString, reason);
        QFETCH(QString, message);
        QCOMPARE(withReason ? writeFailureText(what, reason) : writeFailureText(what), message);
        // The disk layer names the same step, so both sides read alike.
        const disk::DiskError error(disk::kCannotWrite, disk::Path("a.Jpg"), ENOSPC);
        QCOMPARE(QString::fromLocal8Bit(error.what()), writeFailureText("a.Jpg", diskErrorText(ENOSPC)));
    }

    // A device that fails keeps the system's number for it, not only its
    // words, whichever step failed; a device that has not failed has none.
    void deviceKeepsTheErrorNumber_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("error");
        QTest::addColumn<qint64>("room");
        QTest::newRow("full disk") << "" << ENOSPC << qint64(10);
        QTest::newRow("create") << "create" << EACCES << qint64(-1);
        QTest::newRow("write") << "write" << EIO << qint64(-1);
        QTest::newRow("flush") << "sync" << EIO << qint64(-1);
        QTest::newRow("rename") << "rename" << EXDEV << qint64(-1);
        QTest::newRow("none") << "" << 0 << qint64(-1);
    }
    void deviceKeepsTheErrorNumber()
    {
        QFETCH(QString, step);
        QFETCH(int, error);
        QFETCH(qint64, room);
        TestHome home;
        TestDisk disk;
        disk.freeBytes = room;
        disk.answer = [&](const QString &kind, const QString &) { return kind == step ? error : 0; };
        SaveFile file(home.path("Data/image.Tif"));
        QCOMPARE(file.errorNumber(), 0);
        // Past the gathering, so the bytes reach the disk at the write.
        const QByteArray bytes(600 * 1024, 'i');
        const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        const bool committed = written && file.commit();
        QCOMPARE(committed, error == 0);
        QCOMPARE(file.errorNumber(), error);
        if (error != 0)
            QCOMPARE(file.errorString(), diskErrorText(error));
    }

    // Start-up removes these and nothing else (the archive writer's names
    // have their own table with the archive's tests).
    void ownTemporaries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ours");
        QTest::newRow("whole file") << "AB0041_Ann_Lee.Csv.x7Yz09.partial~" << true;
        QTest::newRow("older model writer") << "Lee_Ann_L.Lcf.partial~" << true;
        QTest::newRow("archive") << "AB0041_Ann_Lee.Zip.aB3dE9.part" << true;
        QTest::newRow("only the ending") << ".partial~" << false;
        QTest::newRow("record") << "AB0041_Ann_Lee.Csv" << false;
        QTest::newRow("tilde alone") << "Notes.Txt~" << false;
    }
    void ownTemporaries()
    {
        QFETCH(QString, name);
        QFETCH(bool, ours);
        QCOMPARE(disk::isOwnTemporary(name.toStdString()), ours);
    }
};

QTEST_GUILESS_MAIN(TestDiskFile)
#include "tst_diskfile.moc"
