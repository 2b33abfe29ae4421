/*
 * Tests the job archive writer and its checks. writeJobArchive packs files under their bare names
 * into a ZIP, verifyJobArchive reads it back against the sources, and removeOwnTemporaries deletes
 * the .part files that a killed write leaves behind. The parallel writer must produce exactly the
 * bytes of a one-pass libzip archive built by writeOnePass, and its progress texts must pass
 * expectForwardProgress. The failure cases are an existing target, clashing bare names, a missing
 * source, damage before and after the join, failed flushes and a file-size limit; each must leave
 * no archive and no .part file. EarlyArchiveParts compresses members ahead of the write, and its
 * parts must be reused only for unchanged sources and must go with their owner.
 */
#include "errors.h"
#include "jobarchive.h"
#include "prompter.h"
#include "savefile.h"
#include "scriptedprompter.h"
#include "testdisk.h"
#include "testhome.h"
#include "zipfixture.h"
#include "zipreader.h"

#include "memberprogress.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QtTest>

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

#include <sys/resource.h>

namespace {

// The archive libzip writes in one pass, member after member on one thread,
// as the writer did before it shared the work out: the parallel writer must
// give these very bytes.
void writeOnePass(const QString &zipPath, const QStringList &files, const QString &comment)
{
    int code = 0;
    // ZIP_EXCL makes libzip refuse a file that already exists, so each comparison archive starts
    // fresh.
    zip_t *archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    QVERIFY(archive);
    for (const QString &path : files) {
        // Start 0 and length 0 take the whole file; libzip reads the source only when zip_close
        // writes the archive.
        zip_source_t *source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, 0);
        QVERIFY(source);
        // Stores the bare file name with the UTF-8 flag set, the same naming the job writer is
        // expected to use.
        const zip_int64_t index =
            zip_file_add(archive, QFileInfo(path).fileName().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        QVERIFY(index >= 0);
        // Deflate at level 1; the parallel writer must use the same method and level, or the byte
        // comparison fails.
        QCOMPARE(zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1), 0);
    }
    const QByteArray text = comment.toUtf8();
    // The archive comment length is a 16-bit field in ZIP, hence the cast.
    QCOMPARE(zip_set_archive_comment(archive, text.constData(), zip_uint16_t(text.size())), 0);
    // The whole archive is written here; a non-zero result means the file on disk is incomplete.
    QCOMPARE(zip_close(archive), 0);
}

// Each text is "<step><member> <n>%"; the steps, the members (in archive
// order) and the shares never go back, and every member's 100% is told in
// each step.
void expectForwardProgress(const QStringList &statuses, const QStringList &steps, const QStringList &names)
{
    // Starts below any real key, so the first text always passes the ordering check.
    qint64 last = -1;
    QSet<QString> finished;
    for (const QString &text : statuses) {
        // A step is found by its prefix, and the rest of the text must be "<member> <n>%".
        const auto step =
            std::find_if(steps.begin(), steps.end(), [&](const QString &s) { return text.startsWith(s); });
        QVERIFY2(step != steps.end(), qPrintable(text));
        const QString rest = text.mid(step->size());
        // The name is everything before the last blank, so member names that contain blanks still
        // parse.
        const qsizetype blank = rest.lastIndexOf(u' ');
        const qsizetype member = names.indexOf(rest.left(blank));
        QVERIFY2(member >= 0 && rest.endsWith(u'%'), qPrintable(text));
        bool number = false;
        // chopped(1) drops the percent sign before the number is read.
        const int percent = rest.mid(blank + 1).chopped(1).toInt(&number);
        QVERIFY2(number && percent >= 0 && percent <= 100, qPrintable(text));
        // Packs step, member index and percent into one ordered key, with step weighted most and
        // percent least; step 1, member 2 at 40% gives 1002040. The key must rise strictly, so a
        // repeated text also fails.
        const qint64 key = (step - steps.begin()) * 1000000LL + member * 1000 + percent;
        QVERIFY2(key > last, qPrintable(statuses.join(u'|')));
        last = key;
        // Only texts at 100% are kept, so that afterwards every step and member pair can be
        // checked for its finish.
        if (percent == 100)
            finished.insert(text);
    }
    // Each step must have reported 100% for every member, not only for the last one.
    for (const QString &step : steps)
        for (const QString &name : names)
            QVERIFY2(finished.contains(step + name + QStringLiteral(" 100%")), qPrintable(step + name));
}

// Scan-like point lines, at least `bytes` long.
QByteArray scanPoints(qsizetype bytes)
{
    QByteArray scan;
    // Appends numbered point lines until the length reaches bytes, which gives text that deflate
    // can shrink, like a real scan.
    for (int i = 0; scan.size() < bytes; ++i)
        scan += "          " + QByteArray::number(i * 0.37, 'g', 9) + " 12.5 -3.25,\n";
    return scan;
}

} // namespace

class TestJobArchive : public QObject
{
    Q_OBJECT

private:
    // Job files spread over two folders, as a real job's are.
    QStringList makeJobFiles(const TestHome &home)
    {
        // The record and the report share one stem, and the two scans' names differ only in
        // accented letters, so all four bare names stay distinct.
        home.write(QStringLiteral("Data/Clinic1/JB0042_Zoë_Müller.Csv"), "record\r\nEND\r\n");
        home.write(QStringLiteral("Data/Clinic1/JB0042_Zoë_Müller.Pdf"), QByteArray(70000, 'p'));
        home.write(QStringLiteral("Scans/Müller_Zoë_L.Wrl"), QByteArray("#VRML V2.0 utf8\n") + QByteArray(200000, 'v'));
        home.write(QStringLiteral("Scans/Muller_Zoe_R.Wrl"), QByteArray("#VRML V2.0 utf8\n") + QByteArray(1000, 'r'));
        return {home.path(QStringLiteral("Data/Clinic1/JB0042_Zoë_Müller.Csv")),
                home.path(QStringLiteral("Data/Clinic1/JB0042_Zoë_Müller.Pdf")),
                home.path(QStringLiteral("Scans/Müller_Zoë_L.Wrl")),
                home.path(QStringLiteral("Scans/Muller_Zoe_R.Wrl"))};
    }

    // No file of this process may grow past `bytes` while it lives: a write
    // past it fails with "File too large", as one on a full disk fails.
    class FileSizeLimit
    {
    public:
        // Lowers only the soft limit and keeps the hard limit, so the destructor can raise it back
        // to what it was.
        explicit FileSizeLimit(rlim_t bytes)
        {
            ::getrlimit(RLIMIT_FSIZE, &m_old);
            // Without this, a write past the limit raises SIGXFSZ and ends the process; with the
            // signal ignored, the write fails with EFBIG instead.
            m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit = m_old;
            limit.rlim_cur = bytes;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // Restores the old limit and the old signal handler when the scope ends, so later tests
        // can write files of any size.
        ~FileSizeLimit()
        {
            ::setrlimit(RLIMIT_FSIZE, &m_old);
            std::signal(SIGXFSZ, m_oldSignal);
        }

    private:
        rlimit m_old{};
        void (*m_oldSignal)(int) = nullptr;
    };

    static QStringList partFiles(const QString &folder)
    {
        // Hidden files are listed too, so a .part file that the system treats as hidden still
        // counts.
        return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
    }

private slots:
    void membersUnderBareNamesWithCommentAndUtf8Flag()
    {
        TestHome home;
        const QStringList files = makeJobFiles(home);
        const QString zipPath = home.path(QStringLiteral("Jobs/JB0042_Zoë_Müller.Zip"));
        QDir().mkpath(home.path(QStringLiteral("Jobs")));

        // The job's files lie in two folders; the archive must hold each one by its file name
        // alone.
        writeJobArchive(zipPath, files, QStringLiteral("JB0042 Zoë Müller"));

        const ZipReader reader(zipPath);
        QCOMPARE(reader.comment(), QStringLiteral("JB0042 Zoë Müller"));
        QStringList names;
        for (const ZipEntry &e : reader.entries())
            names << e.name;
        QCOMPARE(names, (QStringList{QStringLiteral("JB0042_Zoë_Müller.Csv"), QStringLiteral("JB0042_Zoë_Müller.Pdf"),
                                     QStringLiteral("Müller_Zoë_L.Wrl"), QStringLiteral("Muller_Zoe_R.Wrl")}));
        // Each member's bytes must equal its source file exactly.
        for (const QString &file : files)
            QCOMPARE(reader.read(*reader.find(QFileInfo(file).fileName())), readAll(file));

        // Every name beyond ASCII carries the UTF-8 flag (bit 11) in the
        // central directory, so the laboratory's tools read "Zoë" and not its
        // code-page bytes. (An ASCII name reads the same either way.)
        const QByteArray raw = readAll(zipPath);
        int records = 0, flagged = 0;
        // Walks every central directory record by its signature; the search resumes just past the
        // signature that was found.
        for (qsizetype at = raw.indexOf("PK\x01\x02"); at >= 0; at = raw.indexOf("PK\x01\x02", at + 4)) {
            // The general purpose flags are the little-endian 16-bit field at offset 8 of a
            // central directory record.
            const quint16 flags = quint8(raw[at + 8]) | (quint8(raw[at + 9]) << 8);
            // The name length is at offset 28, and the name starts at offset 46, after the
            // record's fixed part.
            const int nameLength = quint8(raw[at + 28]) | (quint8(raw[at + 29]) << 8);
            const QByteArray name = raw.mid(at + 46, nameLength);
            bool ascii = true;
            for (const char c : name)
                ascii = ascii && quint8(c) < 0x80;
            if (!ascii) {
                QVERIFY2(flags & 0x0800, name.constData());
                ++flagged;
            }
            ++records;
        }
        // Three of the four names contain non-ASCII letters and must be flagged; the right scan's
        // name is plain ASCII.
        QCOMPARE(flagged, 3);
        QCOMPARE(records, 4);
        QVERIFY(raw.contains(QStringLiteral("Müller_Zoë_L.Wrl").toUtf8()));
        // A successful write leaves no .part file beside the archive.
        QVERIFY(partFiles(home.path(QStringLiteral("Jobs"))).isEmpty());
        // The sources stay where they were.
        for (const QString &file : files)
            QVERIFY(QFileInfo::exists(file));
    }

    void existingTargetIsRefusedBeforePacking()
    {
        TestHome home;
        const QStringList files = makeJobFiles(home);
        const QString zipPath = home.path(QStringLiteral("JB0042.Zip"));
        home.write(QStringLiteral("JB0042.Zip"), "an older archive");

        try {
            writeJobArchive(zipPath, files, QString());
            QFAIL("an existing archive was replaced");
        } catch (const SolvaneError &e) {
            // The refusal carries the kArchiveExists number and a description that names the
            // target path.
            QCOMPARE(e.number(), kArchiveExists);
            QCOMPARE(e.description(), zipPath + QStringLiteral(" already exists"));
        }
        // The old archive is left byte for byte, and no .part file was made, so the refusal came
        // before any packing.
        QCOMPARE(home.read(QStringLiteral("JB0042.Zip")), QByteArray("an older archive"));
        QVERIFY(partFiles(home.root()).isEmpty());

        // As the command handler shows it.
        auto ui = ScriptedPrompter::install();
        // runCommand shows the error through the installed prompter, under the title Error, with
        // "Error: " before the description.
        runCommand([&] { writeJobArchive(zipPath, files, QString()); });
        QCOMPARE(ui->messages(), QStringList{QStringLiteral("Error: ") + zipPath + QStringLiteral(" already exists")});
        QCOMPARE(ui->calls.first().title, QStringLiteral("Error"));
        // Removed so later tests do not report through this prompter.
        setPrompter(nullptr);
    }

    void unpackableJobsAreRefused_data()
    {
        QTest::addColumn<QStringList>("names"); // relative to the home; "-" marks a missing file
        // The two bare names differ only in case, and they must count as the same name.
        QTest::newRow("two files with one bare name")
            << QStringList{QStringLiteral("a/Job.Csv"), QStringLiteral("b/job.csv")};
        // A leading "-" marks a path that the loop below does not create.
        QTest::newRow("missing source") << QStringList{QStringLiteral("a/Job.Csv"), QStringLiteral("-a/Gone.Pdf")};
        // An empty file list must also be refused.
        QTest::newRow("nothing to pack") << QStringList{};
    }

    void unpackableJobsAreRefused()
    {
        QFETCH(QStringList, names);
        TestHome home;
        QStringList files;
        for (const QString &name : names) {
            if (name.startsWith(u'-')) {
                files << home.path(name.mid(1));
            } else {
                home.write(name, name.toUtf8());
                files << home.path(name);
            }
        }
        const QString zipPath = home.path(QStringLiteral("Job.Zip"));
        QVERIFY_THROWS_EXCEPTION(SolvaneError, writeJobArchive(zipPath, files, QString()));
        // A refusal leaves neither the archive nor any .part file.
        QVERIFY(!QFileInfo::exists(zipPath));
        QVERIFY(partFiles(home.root()).isEmpty());
    }

    // The CRC the reader gives and the check computes of a source is the
    // one the archive's directory holds: the standard check value, nothing
    // for no bytes, and one run on over several pieces of the reader.
    void crcIsTheArchiveStandard_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint32>("crc");
        // The standard CRC-32 check value of the string "123456789".
        QTest::newRow("check value") << QByteArray("123456789") << 0xCBF43926u;
        // The CRC-32 of no bytes is 0.
        QTest::newRow("empty") << QByteArray() << 0u;
        // Over 3 MiB with an odd tail, so the CRC is computed across several of the reader's
        // pieces instead of one buffer.
        QByteArray large(3 * 1024 * 1024 + 5, Qt::Uninitialized);
        for (qsizetype i = 0; i < large.size(); ++i)
            large[i] = char(i * 7 % 251);
        QTest::newRow("several pieces") << large << 0x98EE56D2u;
    }

    void crcIsTheArchiveStandard()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(quint32, crc);
        TestHome home;
        home.write(QStringLiteral("src/Scan.Wrl"), bytes);
        const QString zipPath = home.path(QStringLiteral("Job.Zip"));
        // Stored without compression, so the member's data in the archive is the bytes themselves.
        QVERIFY(buildZip(zipPath, {{"Scan.Wrl", bytes, ZipMember::Stored}}));
        const ZipReader reader(zipPath);
        const ZipEntry *entry = reader.find(QStringLiteral("Scan.Wrl"));
        QVERIFY(entry);
        QCOMPARE(entry->crc, crc);
        QByteArray out;
        QBuffer buffer(&out);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        // extract writes the member to any QIODevice and returns the CRC of what it wrote.
        QCOMPARE(reader.extract(*entry, buffer), crc);
        QCOMPARE(out, bytes);
        QCOMPARE(reader.storedData(*entry).crc, crc); // stored: the data as it lies is the bytes
        // verifyJobArchive compares the CRC computed from the source file with the one in the
        // archive, and must pass here.
        verifyJobArchive(zipPath, {home.path(QStringLiteral("src/Scan.Wrl"))}); // the source's CRC matches
    }

    void readBackCheckCatchesBadArchives()
    {
        TestHome home;
        home.write(QStringLiteral("src/A.Csv"), "first member");
        home.write(QStringLiteral("src/B.Wrl"), "the second member's bytes, long enough to find");
        const QStringList files{home.path(QStringLiteral("src/A.Csv")), home.path(QStringLiteral("src/B.Wrl"))};
        const QString good = home.path(QStringLiteral("good.Zip"));
        QVERIFY(buildZip(good, {{"A.Csv", "first member", ZipMember::Stored},
                                {"B.Wrl", "the second member's bytes, long enough to find", ZipMember::Stored}}));
        // An archive that matches its sources passes without throwing.
        verifyJobArchive(good, files); // passes

        // A damaged member fails its CRC.
        const QString damaged = home.path(QStringLiteral("damaged.Zip"));
        QVERIFY(QFile::copy(good, damaged));
        // damageFile is given a run of text from B's stored data, so the damage lands inside that
        // member.
        QVERIFY(damageFile(damaged, "second member's bytes"));
        QVERIFY_THROWS_EXCEPTION(SolvaneError, verifyJobArchive(damaged, files));

        // A member missing, or kept under a folder, is missing.
        const QString partial = home.path(QStringLiteral("partial.Zip"));
        // B is stored under a folder, so the bare name B.Wrl is not in the archive and the check
        // must fail.
        QVERIFY(buildZip(partial,
                         {{"A.Csv", "first member"}, {"src/B.Wrl", "the second member's bytes, long enough to find"}}));
        QVERIFY_THROWS_EXCEPTION(SolvaneError, verifyJobArchive(partial, files));

        // A source that changed after packing no longer matches its copy,
        // whether or not its length changed with it.
        home.write(QStringLiteral("src/A.Csv"), "first MEMBER");
        QVERIFY_THROWS_EXCEPTION(SolvaneError, verifyJobArchive(good, files));
        // Here the length changes as well as the content.
        home.write(QStringLiteral("src/A.Csv"), "first member, edited");
        QVERIFY_THROWS_EXCEPTION(SolvaneError, verifyJobArchive(good, files));
    }

    void parallelArchiveEqualsOnePass_data()
    {
        QTest::addColumn<int>("threads");
        // One thread must already match the one-pass bytes; two and eight threads share the
        // members out differently.
        QTest::newRow("one thread") << 1;
        QTest::newRow("two threads") << 2;
        QTest::newRow("eight threads") << 8;
    }
    void parallelArchiveEqualsOnePass()
    {
        QFETCH(int, threads);
        TestHome home;
        // A scan of a few MB, a photo that does not compress, an empty
        // sketch, a record and a name beyond ASCII.
        const QByteArray scan = scanPoints(3'000'000);
        QByteArray photo(400'000, Qt::Uninitialized);
        // A fixed seed makes the photo's random bytes the same on every run.
        QRandomGenerator seeded(7);
        for (char &c : photo)
            c = static_cast<char>(seeded.bounded(256));
        home.write(QStringLiteral("Data/JB0042_Zoë_Müller.Pdf"), QByteArray(70000, 'p'));
        // An empty member must be packed exactly as libzip packs one.
        home.write(QStringLiteral("Data/JB0042_Zoë_Müller.Jpg"), QByteArray());
        home.write(QStringLiteral("Data/JB0042_Zoë_Müller.Csv"), "record\r\nEND\r\n");
        home.write(QStringLiteral("Scans/Müller_Zoë_L.Wrl"), scan);
        home.write(QStringLiteral("Scans/Müller_Zoë_L0.Jpg"), photo);
        const QStringList files{home.path(QStringLiteral("Data/JB0042_Zoë_Müller.Pdf")),
                                home.path(QStringLiteral("Data/JB0042_Zoë_Müller.Jpg")),
                                home.path(QStringLiteral("Data/JB0042_Zoë_Müller.Csv")),
                                home.path(QStringLiteral("Scans/Müller_Zoë_L.Wrl")),
                                home.path(QStringLiteral("Scans/Müller_Zoë_L0.Jpg"))};
        QDir().mkpath(home.path(QStringLiteral("Jobs")));
        const QString zipPath = home.path(QStringLiteral("Jobs/JB0042_Zoë_Müller.Zip"));
        const QString onePass = home.path(QStringLiteral("one pass.zip"));

        QStringList statuses;
        // ArchiveWork gives the thread count and a status callback that collects every progress
        // text.
        writeJobArchive(zipPath, files, QStringLiteral("Job: JB0042"),
                        {threads, [&](const QString &text) { statuses << text; }});
        writeOnePass(onePass, files, QStringLiteral("Job: JB0042"));

        // Byte equality with the one-pass archive covers the headers, the compressed data, the
        // directory and the comment at once.
        QCOMPARE(readAll(zipPath), readAll(onePass));
        const ZipReader reader(zipPath);
        QCOMPARE(reader.comment(), QStringLiteral("Job: JB0042"));
        QStringList names;
        for (const ZipEntry &e : reader.entries()) {
            names << e.name;
            // Entries come back in the given order, so each one is paired with the file at the
            // same index.
            QCOMPARE(reader.read(e), readAll(files.at(names.size() - 1)));
        }
        QCOMPARE(names, (QStringList{QStringLiteral("JB0042_Zoë_Müller.Pdf"), QStringLiteral("JB0042_Zoë_Müller.Jpg"),
                                     QStringLiteral("JB0042_Zoë_Müller.Csv"), QStringLiteral("Müller_Zoë_L.Wrl"),
                                     QStringLiteral("Müller_Zoë_L0.Jpg")}));
        // Both the creating and the checking steps must report forward progress and reach 100% for
        // every member.
        expectForwardProgress(statuses, {QStringLiteral("Creating Zip File: "), QStringLiteral("Checking Zip File: ")},
                              names);
        QVERIFY(partFiles(home.path(QStringLiteral("Jobs"))).isEmpty());
    }

    // Members compressed ahead give the archive the very bytes of one pass
    // over the files as they are when it is written: a source changed or
    // replaced after its early compression is compressed again.
    void earlyPartsGiveTheFilesAsTheyAreAtPacking_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("unchanged") << "";
        QTest::newRow("grown") << "grown";
        QTest::newRow("same size and time") << "in place";
        QTest::newRow("replaced by a file of the same size and time") << "replaced";
    }
    void earlyPartsGiveTheFilesAsTheyAreAtPacking()
    {
        QFETCH(QString, change);
        TestHome home;
        const QByteArray scan = scanPoints(1'000'000);
        home.write(QStringLiteral("Data/JB0042_Zoë_Müller.Csv"), "record\r\nEND\r\n");
        home.write(QStringLiteral("Scans/Müller_Zoë_L.Wrl"), scan);
        home.write(QStringLiteral("Scans/Müller_Zoë_L.Jpg"), QByteArray(30000, 'j'));
        const QString record = home.path(QStringLiteral("Data/JB0042_Zoë_Müller.Csv"));
        const QString scanPath = home.path(QStringLiteral("Scans/Müller_Zoë_L.Wrl"));
        const QString photo = home.path(QStringLiteral("Scans/Müller_Zoë_L.Jpg"));
        const QString jobs = home.path(QStringLiteral("Jobs"));
        QDir().mkpath(jobs);

        // Parts are made in the jobs folder, where the final archive will be written.
        EarlyArchiveParts early(jobs);
        // Starts compressing both files in the background; the test waits below until both .part
        // files exist.
        early.add({scanPath, photo});
        QTRY_COMPARE(partFiles(jobs).size(), 2);

        // Kept so the in-place and replaced cases can give the scan back its old modification
        // time.
        const QDateTime modified = QFileInfo(scanPath).lastModified();
        QByteArray edited = scan;
        // The edited copy differs from the scan in one byte and keeps its size.
        edited[10] = 'E';
        if (change == QLatin1String("grown")) {
            // Grown: the size and the modification time both change.
            home.write(QStringLiteral("Scans/Müller_Zoë_L.Wrl"), scan + "more");
        } else if (change == QLatin1String("in place")) {
            // In place: the same size and the same file; the write is done and the time is then
            // set back.
            QFile file(scanPath);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(10) && file.write("E", 1) == 1);
            file.close();
            // Closed first so the write reaches the file before the time is reset; setFileTime
            // needs an open file, hence the reopen.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        } else if (change == QLatin1String("replaced")) {
            // Replaced: another file with the same size and time is renamed over the scan, which
            // leaves a different file under the same path.
            home.write(QStringLiteral("Scans/other.Wrl"), edited);
            QFile other(home.path(QStringLiteral("Scans/other.Wrl")));
            QVERIFY(other.open(QIODevice::ReadWrite));
            QVERIFY(other.setFileTime(modified, QFileDevice::FileModificationTime));
            other.close();
            QVERIFY(
                std::rename(QFile::encodeName(other.fileName()).constData(), QFile::encodeName(scanPath).constData())
                == 0);
        }
        // Only the grown case changes the modification time, so the other two cases cannot be
        // caught by size and time alone.
        QCOMPARE(QFileInfo(scanPath).lastModified() == modified, change != QLatin1String("grown"));
        // take returns nothing for a source changed in any of the three ways, and returns the part
        // when nothing changed.
        QCOMPARE(early.take(scanPath).isEmpty(), !change.isEmpty());
        // The photo was never touched, so its early part is handed over.
        QVERIFY(!early.take(photo).isEmpty());

        const QStringList files{record, scanPath, photo};
        const QString zipPath = jobs + QStringLiteral("/JB0042_Zoë_Müller.Zip");
        QStringList statuses;
        // The third field hands the early parts to the writer, which must use the parts it takes
        // and compress the rest itself.
        ArchiveWork work{2, [&](const QString &text) { statuses << text; }, &early};
        writeJobArchive(zipPath, files, QStringLiteral("Job: JB0042"), work);
        const QString onePass = home.path(QStringLiteral("one pass.zip"));
        writeOnePass(onePass, files, QStringLiteral("Job: JB0042"));
        // Equal bytes show that a changed scan was compressed again from its current contents.
        QCOMPARE(readAll(zipPath), readAll(onePass));
        const ZipReader reader(zipPath);
        QCOMPARE(reader.read(*reader.find(QStringLiteral("Müller_Zoë_L.Wrl"))), readAll(scanPath));
        expectForwardProgress(statuses, {QStringLiteral("Creating Zip File: "), QStringLiteral("Checking Zip File: ")},
                              {"JB0042_Zoë_Müller.Csv", "Müller_Zoë_L.Wrl", "Müller_Zoë_L.Jpg"});
        // The parts taken are gone with the archive's own.
        QCOMPARE(partFiles(jobs).size(), change.isEmpty() ? 0 : 1);
    }

    // However the command ends, the work stops and its files go; a part
    // left by a program that was killed is one start-up removes.
    void earlyPartsGoWithTheirOwner_data()
    {
        QTest::addColumn<bool>("finished");
        QTest::newRow("while compressing") << false;
        QTest::newRow("once compressed") << true;
    }
    void earlyPartsGoWithTheirOwner()
    {
        QFETCH(bool, finished);
        TestHome home;
        // 20 MB, so the compression is still running when the test looks in.
        const QByteArray scan = scanPoints(20'000'000);
        home.write(QStringLiteral("Scans/B.Wrl"), scan);
        home.write(QStringLiteral("Scans/C.Jpg"), "photo");
        const QString jobs = home.path(QStringLiteral("Jobs"));
        const QString scanPath = home.path(QStringLiteral("Scans/B.Wrl"));
        QDir().mkpath(jobs);
        std::atomic<bool> held{false};
        {
            EarlyArchiveParts early(jobs);
            // The scan's thread waits in the middle of the scan until its
            // owner goes away.
            if (!finished)
                early.compressing = [&](const QString &file, double share, const std::atomic<bool> &stopping) {
                    // Holds only the scan, only after some progress, and only once; exchange makes
                    // sure that just the first call holds.
                    if (file != scanPath || share <= 0 || held.exchange(true))
                        return;
                    // Spins until the owner sets stopping, which happens when early is destroyed
                    // at the end of this block.
                    while (!stopping)
                        std::this_thread::yield();
                };
            // A missing source is accepted and simply gets no part.
            early.add(
                {scanPath, home.path(QStringLiteral("Scans/C.Jpg")), home.path(QStringLiteral("Scans/missing.Lcf"))});
            // holds is true straight after add, before any compression has finished.
            QVERIFY(early.holds(scanPath));
            if (finished) {
                // The scan and the photo get one part each; the missing file gets none.
                QTRY_COMPARE(partFiles(jobs).size(), 2);
                // As start-up would find them after a crash.
                for (const QString &name : partFiles(jobs)) {
                    // Copies the part names into another folder, as files left by a process that
                    // was killed.
                    home.write(QStringLiteral("Stale/") + name, "x");
                    QVERIFY2(name.endsWith(QLatin1String(".part")), qPrintable(name));
                }
                // Start-up recognises both part names as its own and removes them.
                QCOMPARE(removeOwnTemporaries(home.path(QStringLiteral("Stale"))).size(), 2);
            } else {
                QTRY_VERIFY(held);
                // Held midway, so the share lies strictly between 0 and 1 and its part file is on
                // disk.
                QVERIFY(early.share(scanPath) > 0 && early.share(scanPath) < 1);
                QVERIFY(!QDir(jobs).entryList(QDir::Files | QDir::Hidden).isEmpty());
            }
        }
        // Once early is destroyed, the jobs folder is empty in both cases: the held thread was
        // stopped and its files were removed.
        QCOMPARE(QDir(jobs).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void damagedMemberFailsTheParallelCheck()
    {
        TestHome home;
        QByteArray scan;
        for (int i = 0; scan.size() < 2'000'000; ++i)
            scan += QByteArray::number(i * 1.37, 'g', 9) + " 0.5 -2,\n";
        home.write(QStringLiteral("A.Csv"), "record");
        home.write(QStringLiteral("B.Wrl"), scan);
        home.write(QStringLiteral("C.Pdf"), QByteArray(50000, 'c'));
        const QStringList files{home.path(QStringLiteral("A.Csv")), home.path(QStringLiteral("B.Wrl")),
                                home.path(QStringLiteral("C.Pdf"))};
        const QString zipPath = home.path(QStringLiteral("Job.Zip"));
        // Eight threads and no status callback; the empty function must be accepted.
        writeJobArchive(zipPath, files, QString(), {8, {}});
        verifyJobArchive(zipPath, files, {8, {}});

        // One byte of B's compressed data changed after writing.
        QByteArray bytes = readAll(zipPath);
        // B's compressed data makes up most of the file, so the middle byte falls inside it; XOR
        // with 0x5A always changes the byte.
        bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
        QFile out(zipPath);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), bytes.size());
        out.close();
        try {
            verifyJobArchive(zipPath, files, {8, {}});
            QFAIL("a damaged member passed the check");
        } catch (const SolvaneError &e) {
            // The error must name the member that failed, not only the archive.
            QVERIFY2(e.description().contains(QStringLiteral("B.Wrl")), qPrintable(e.description()));
        }
    }

    // The check reads the parts back whole and the joined archive only for
    // being their very data: damage that comes with the join is still caught.
    void damageAfterTheJoinFailsTheWrite_data()
    {
        QTest::addColumn<bool>("inDirectory");
        QTest::newRow("a byte of the scan's data") << false;
        QTest::newRow("the scan's CRC in the directory") << true;
    }

    void damageAfterTheJoinFailsTheWrite()
    {
        QFETCH(bool, inDirectory);
        TestHome home;
        home.write(QStringLiteral("A.Csv"), "record");
        home.write(QStringLiteral("B.Wrl"), scanPoints(2'000'000));
        const QStringList files{home.path(QStringLiteral("A.Csv")), home.path(QStringLiteral("B.Wrl"))};
        const QString zipPath = home.path(QStringLiteral("Job.Zip"));
        ArchiveWork work;
        // Called with the temporary archive after the parts are joined and before the check, so
        // the damage lands between the two.
        work.joined = [&](const QString &temporary) {
            QFile file(temporary);
            if (!file.open(QIODevice::ReadWrite))
                return;
            QByteArray bytes = file.readAll();
            qsizetype at = bytes.size() / 2;
            if (inDirectory) // the CRC field of B's central directory record
                at = bytes.indexOf(QByteArray("PK\x01\x02"), bytes.indexOf("A.Csv") + 5) + 16;
            bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
            file.seek(0);
            file.write(bytes);
        };
        try {
            writeJobArchive(zipPath, files, QString(), work);
            QFAIL("a damaged archive passed the check");
        } catch (const SolvaneError &e) {
            // Damage to a directory CRC need not name B, so the member name is checked only for
            // damaged data.
            if (!inDirectory)
                QVERIFY2(e.description().contains(QStringLiteral("B.Wrl")), qPrintable(e.description()));
        }
        // A write that fails its check leaves neither the archive nor any part behind.
        QVERIFY(!QFileInfo::exists(zipPath));
        QVERIFY(partFiles(home.root()).isEmpty());
    }

    void progressNeverGoesBack()
    {
        QStringList told;
        MemberProgress progress(QStringLiteral("Creating Zip File: "), {"A.Csv", "B.Wrl", "C.Jpg"},
                                [&](const QString &text) { told << text; });
        // The first tell reports the first unfinished member at its share: A at 0%.
        progress.tell();
        QCOMPARE(told, QStringList{"Creating Zip File: A.Csv 0%"});
        // Later members finishing first wait for the ones before them.
        progress.share(1, 0.5);
        // B at 50% and C finished do not show while A is unfinished, and a tell with nothing new
        // adds no text.
        progress.done(2);
        progress.tell();
        QCOMPARE(told.size(), 1);
        // 0.425 shows as 42%: the share is rounded down.
        progress.share(0, 0.425);
        // A lower share is ignored, so the next tell still has 42% and nothing new to add.
        progress.share(0, 0.3); // a share never goes back
        progress.tell();
        // A full share shows as 99% until done marks the member; the second tell repeats nothing.
        progress.share(0, 1.0); // 100% only once the member is done
        progress.tell();
        progress.tell();
        QCOMPARE(told, (QStringList{"Creating Zip File: A.Csv 0%", "Creating Zip File: A.Csv 42%",
                                    "Creating Zip File: A.Csv 99%"}));
        // After done(0), one tell gives A 100% and then B at its saved 50%; after done(1), it
        // gives B 100% and then C 100%, because C was already done.
        progress.done(0);
        progress.tell();
        progress.done(1);
        progress.tell();
        QCOMPARE(told.mid(3), (QStringList{"Creating Zip File: A.Csv 100%", "Creating Zip File: B.Wrl 50%",
                                           "Creating Zip File: B.Wrl 100%", "Creating Zip File: C.Jpg 100%"}));
    }

    // The names a write makes while it works, caught as they stand on disk,
    // left behind as a killed write would leave them: they all go, beside
    // the files of the clinic that only look alike.
    void staleTemporaryFilesOfAKilledWriteGo()
    {
        TestHome home;
        const QStringList files = makeJobFiles(home);
        const QString jobs = home.path(QStringLiteral("Jobs"));
        QDir().mkpath(jobs);
        const QString zipPath = jobs + QStringLiteral("/JB0042_Zoë_Müller.Zip");
        QSet<QString> seen;
        ArchiveWork work;
        work.threads = 2;
        // Called during the write, so the listing catches the temporary names while they are on
        // disk.
        work.status = [&](const QString &) {
            for (const QString &name : QDir(jobs).entryList(QDir::Files))
                seen.insert(name);
        };
        writeJobArchive(zipPath, files, QString(), work);
        // The finished archive's own name is not a temporary.
        seen.remove(QFileInfo(zipPath).fileName());
        QVERIFY2(!seen.isEmpty(), "the write was never caught at work");

        QFile::remove(zipPath);
        // Recreated under the same names, as a killed write would leave them.
        for (const QString &name : std::as_const(seen))
            home.write(QStringLiteral("Jobs/") + name, "left by a killed write");
        // Names that only look like temporaries, each missing some part of the pattern; every one
        // of them must stay.
        const QStringList others{"notes.part",
                                 "x.part",
                                 "JB0042.Zip",
                                 "JB0042.Zip.part",
                                 "JB0042.Zip.abc.part",
                                 "JB0042.Pdf.Wvqads.part",
                                 "JB0042.Zip.Wvqads.part.txt",
                                 "JB0042.Zip.Wvqads.partial"};
        for (const QString &name : others)
            home.write(QStringLiteral("Jobs/") + name, "the clinic's");
        // A folder with a part-like name must stay, because only files are removed.
        QDir().mkpath(jobs + QStringLiteral("/JB0042.Zip.Folder.part"));

        const QStringList removed = removeOwnTemporaries(jobs);

        // Exactly the caught names are removed, each reported with its full path.
        QCOMPARE(removed.size(), seen.size());
        for (const QString &name : std::as_const(seen))
            QVERIFY2(removed.contains(jobs + u'/' + name), qPrintable(name));
        QStringList left = QDir(jobs).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        QStringList expected = others + QStringList{"JB0042.Zip.Folder.part"};
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
        // A folder that does not exist gives an empty list.
        QVERIFY(removeOwnTemporaries(home.path(QStringLiteral("NoSuchFolder"))).isEmpty());
    }

    // The archive's parts may lie where no start looks of itself (an archive
    // folder the settings no longer name): the folder is noted in the
    // working folder before the first part is made there.
    void foldersOfTheArchiveParts()
    {
        TestHome home;
        const QStringList files = makeJobFiles(home);
        const QString folder = home.path(QStringLiteral("External/D/Old Archive"));
        QDir().mkpath(folder);
        // Sets the working folder where the archive folders are noted; it is reset below before
        // the check, so a failing check does not leave it set.
        disk::setWorkingFolder(diskPath(home.root()));
        writeJobArchive(folder + QStringLiteral("/JB0042_Zoe_Muller.Zip"), files, QString());
        // The archive's folder must be among the noted folders.
        const std::vector<std::filesystem::path> noted = disk::notedFolders(diskPath(home.root()));
        disk::setWorkingFolder({});
        QVERIFY(std::find(noted.begin(), noted.end(), diskPath(folder)) != noted.end());
    }

    void staleTemporaryNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ours");
        // The rows accept a non-empty name, then ".zip", six letters or digits and ".part", in any
        // case, optionally followed by a dot and six more letters or digits; any other shape
        // stays.
        QTest::newRow("archive") << "AB0042_Ann_Lee.Zip.Wvqads.part" << true;
        QTest::newRow("archive being closed") << "AB0042_Ann_Lee.Zip.Wvqads.part.2n41w4" << true;
        QTest::newRow("priority archive") << "R_AB0042_Ann_Lee_Priority.Zip.KYyVrb.part" << true;
        QTest::newRow("any case") << "a.ZIP.abcdef.PART" << true;
        QTest::newRow("digits") << "a.zip.123456.part.a1B2c3" << true;
        QTest::newRow("notes.part") << "notes.part" << false;
        QTest::newRow("x.part") << "x.part" << false;
        QTest::newRow("no archive") << ".Zip.Wvqads.part" << false;
        QTest::newRow("five letters") << "a.Zip.Wvqad.part" << false;
        QTest::newRow("seven letters") << "a.Zip.Wvqadsx.part" << false;
        QTest::newRow("not letters") << "a.Zip.Wv-ads.part" << false;
        QTest::newRow("not an archive") << "a.Pdf.Wvqads.part" << false;
        QTest::newRow("longer tail") << "a.Zip.Wvqads.part.2n41w" << false;
        QTest::newRow("more after") << "a.Zip.Wvqads.part.2n41w4.txt" << false;
    }
    void staleTemporaryNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, ours);
        TestHome home;
        home.write(QStringLiteral("Jobs/") + name, "x");
        // Exactly one file is removed for a matching name and none otherwise, and the file's
        // presence agrees.
        QCOMPARE(removeOwnTemporaries(home.path(QStringLiteral("Jobs"))).size(), ours ? 1 : 0);
        QCOMPARE(QFileInfo::exists(home.path(QStringLiteral("Jobs/") + name)), !ours);
    }

    // Submit deletes the working files once this returns: the archive must
    // be on the disk itself by then, not only in the system's cache, and
    // under its name.
    void archiveIsOnTheDiskBeforeItTakesItsName()
    {
        TestHome home;
        const QStringList files = makeJobFiles(home);
        const QString zipPath = home.path(QStringLiteral("Jobs/JB0042.Zip"));
        QDir().mkpath(home.path(QStringLiteral("Jobs")));
        // The callback sees each disk step with its path, and its text is recorded in disk.steps;
        // at a sync it also counts the archive's members.
        const TestDisk disk([&](const QString &step, const QString &path) {
            const QString there =
                QFileInfo::exists(zipPath) ? QStringLiteral("archive there") : QStringLiteral("no archive yet");
            return step != QStringLiteral("sync")
                       ? there
                       : QStringLiteral("%1 members, %2").arg(ZipReader(path).entries().size()).arg(there);
        });

        writeJobArchive(zipPath, files, QString(), {});

        // Keeps only the two kinds of flush: of a file's bytes, and of a folder's entries.
        const QStringList flushes = disk.steps.filter(QRegularExpression(QStringLiteral("^(sync|folder) ")));
        // First the .part file is synced with all four members while the target name does not
        // exist yet; after the rename, the Jobs folder is flushed with the archive in place.
        QCOMPARE(flushes.size(), 2);
        QVERIFY2(flushes[0].startsWith(QStringLiteral("sync JB0042.Zip."))
                     && flushes[0].endsWith(QStringLiteral(".part, 4 members, no archive yet")),
                 qPrintable(disk.steps.join(u'|')));
        QCOMPARE(flushes[1], QStringLiteral("folder Jobs, archive there"));
        verifyJobArchive(zipPath, files);
    }

    void archiveThatCannotBeFlushedIsRefused_data()
    {
        QTest::addColumn<bool>("folderFails");
        QTest::addColumn<int>("error");
        QTest::newRow("archive's bytes") << false << ENOSPC;
        QTest::newRow("folder's entry") << true << EIO;
    }

    void archiveThatCannotBeFlushedIsRefused()
    {
        QFETCH(bool, folderFails);
        QFETCH(int, error);
        TestHome home;
        const QStringList files = makeJobFiles(home);
        const QString zipPath = home.path(QStringLiteral("Jobs/JB0042.Zip"));
        QDir().mkpath(home.path(QStringLiteral("Jobs")));
        TestDisk disk;
        // Fails only the chosen step, with the given errno; every other step succeeds.
        disk.answer = [&](const QString &step, const QString &) {
            return step == (folderFails ? QStringLiteral("folder") : QStringLiteral("sync")) ? error : 0;
        };

        try {
            writeJobArchive(zipPath, files, QString());
            QFAIL("an archive that is not on the disk was reported as written");
        } catch (const SolvaneError &failure) {
            // The description gives the system's text for the error and names the archive.
            QVERIFY2(failure.description().contains(diskErrorText(error))
                         && failure.description().contains(QStringLiteral("JB0042.Zip")),
                     qPrintable(failure.description()));
        }
        // A flush failure leaves no archive and no .part file, and the sources are kept.
        QVERIFY(!QFileInfo::exists(zipPath));
        QVERIFY(partFiles(home.path(QStringLiteral("Jobs"))).isEmpty());
        for (const QString &file : files)
            QVERIFY(QFileInfo::exists(file));
    }

    // The archive library writes its files itself; a disk that takes no more
    // (here a limit on the size of a file, which fails the write as a full
    // disk does) must be told in the system's words, naming the archive the
    // user knows, never one of our temporary names.
    void archiveThatDoesNotFitNamesItself_data()
    {
        QTest::addColumn<int>("scans");
        QTest::newRow("a scan's packed part") << 1;
        QTest::newRow("the joined archive") << 3;
    }

    void archiveThatDoesNotFitNamesItself()
    {
        QFETCH(int, scans);
        TestHome home;
        QStringList files;
        // With a 64 KB limit, one 300000-byte scan fails when its own part is packed. Three
        // 40000-byte scans fit as parts, but their 120000 bytes cannot fit in the joined archive.
        const int scanBytes = scans == 1 ? 300'000 : 40'000; // beside a limit of 64 KB
        for (int i = 0; i < scans; ++i) {
            const QString name = QStringLiteral("Scans/Lee_Ann_%1.Wrl").arg(i);
            QByteArray noise(scanBytes, Qt::Uninitialized);
            // Random words that deflate cannot shrink enough to get under the limit; both sizes
            // divide by 4, so the fill covers every byte.
            QRandomGenerator(i + 1).fillRange(reinterpret_cast<quint32 *>(noise.data()), scanBytes / 4);
            home.write(name, noise);
            files << home.path(name);
        }
        const QString zipPath = home.path(QStringLiteral("Jobs/JB0042.Zip"));
        QDir().mkpath(home.path(QStringLiteral("Jobs")));

        QString description;
        {
            // Scoped so the limit is lifted before the checks and any later file writes.
            const FileSizeLimit limit(64 * 1024);
            try {
                writeJobArchive(zipPath, files, QString());
            } catch (const SolvaneError &failure) {
                description = failure.description();
            }
        }
        // The message names the user's archive and gives the system's text for EFBIG, with no
        // .part name in it.
        QVERIFY2(description.startsWith(QStringLiteral("Cannot write the archive ") + zipPath + QStringLiteral(": "))
                     && description.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))
                     && !description.contains(QStringLiteral(".part")),
                 qPrintable(description));
        QVERIFY(!QFileInfo::exists(zipPath));
        QVERIFY(partFiles(home.path(QStringLiteral("Jobs"))).isEmpty());
        // The sources keep their full size, so the failed write did not touch them.
        for (const QString &file : std::as_const(files))
            QCOMPARE(QFileInfo(file).size(), scanBytes);
    }

    void targetInMissingFolderFailsCleanly()
    {
        TestHome home;
        home.write(QStringLiteral("A.Csv"), "x");
        const QString zipPath = home.path(QStringLiteral("NoSuchFolder/Job.Zip"));
        // A target folder that does not exist raises SolvaneError, creates no archive and leaves
        // the source in place.
        QVERIFY_THROWS_EXCEPTION(SolvaneError,
                                 writeJobArchive(zipPath, {home.path(QStringLiteral("A.Csv"))}, QString()));
        QVERIFY(!QFileInfo::exists(zipPath));
        QVERIFY(QFileInfo::exists(home.path(QStringLiteral("A.Csv"))));
    }
};

// No widgets are needed here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestJobArchive)
#include "tst_jobarchive.moc"
