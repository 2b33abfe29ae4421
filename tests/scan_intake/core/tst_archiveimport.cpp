/*
 * Tests the job-archive import. Each slot builds a ZIP inside a private temporary home and points
 * the current job's data folder into it. It then calls importJobArchive and checks four things:
 * the files on disk, the returned result (extracted, skipped, cancelled), the scripted prompter's
 * recorded calls and the status texts. init installs the prompter and a sink that gathers every
 * status into `statuses`, and cleanup removes both, so each slot starts with no queued answers and
 * an empty status list. Answers the import will ask for go into ui->answers before the call.
 * TestDisk limits free space or fails chosen disk steps, to show that an import that fails partway
 * leaves the older job whole.
 */
#include "archiveimport.h"
#include "errors.h"
#include "paths.h"
#include "savefile.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "testdisk.h"
#include "testhome.h"
#include "zipfixture.h"
#include "zipreader.h"

#include <QtTest>

using Answer = Prompter::Answer;

class TestArchiveImport : public QObject
{
    Q_OBJECT

    std::shared_ptr<ScriptedPrompter> ui;
    // Every status text the import sets, in order, as the sink from init receives them; cleared in
    // init and again in commandAsksForTheArchive after its own "Before".
    QStringList statuses;

    // The trailing slash matters: tests build file paths by plain concatenation, as in DataFolder
    // + "A.Csv".
    QString dataFolder(const TestHome &home) const { return home.path(QStringLiteral("Data/Clinic1/")); }

    // The statuses without the shares of files still being written, which
    // depend on how fast the machine is.
    QStringList withoutShares() const
    {
        // Matches a space, one or two digits and "%" at the end. "Extracting File...Lee_Ann_L.Wrl
        // 37%" is dropped, while "... 100%" is kept because three digits do not fit {1,2}.
        static const QRegularExpression share(QStringLiteral(" [0-9]{1,2}%$"));
        QStringList kept;
        for (const QString &text : statuses)
            if (!text.contains(share))
                kept << text;
        return kept;
    }

private slots:
    void init()
    {
        // The installed prompter answers from its queues and records each call; cleanup undoes it
        // with setPrompter(nullptr).
        ui = ScriptedPrompter::install();
        statuses.clear();
        // The sink captures this, so it must be cleared in cleanup before the object's list goes
        // away.
        setStatusSink([this](const QString &text) { statuses << text; });
    }

    void cleanup()
    {
        // Without this, statuses set after the test would still land in its list.
        setStatusSink({});
        setPrompter(nullptr);
    }

    void flatJobArchiveLandsInDataFolder()
    {
        TestHome home;
        currentJob().DataFolder = dataFolder(home);
        QDir().mkpath(currentJob().DataFolder);
        // The archive sits in the home, outside the data folder, so writing the members never
        // touches the archive itself.
        const QString zipPath = home.path(QStringLiteral("JB0042_Ann_Lee.Zip"));
        // The 300000-byte scan is large enough to report shares below 100% while it is written.
        // The empty member checks that a zero-length file is still created.
        QVERIFY(buildZip(
            zipPath,
            {{"JB0042_Ann_Lee.Csv", "record"}, {"Lee_Ann_L.Wrl", QByteArray(300000, 'w')}, {"Empty.Txt", ""}}));
        // The import must leave CurrentFolder as it found it; this is checked near the end of the
        // slot.
        const QString before = currentJob().CurrentFolder;

        const ArchiveImportResult result = importJobArchive(zipPath);

        QCOMPARE(readAll(currentJob().DataFolder + QStringLiteral("JB0042_Ann_Lee.Csv")), QByteArray("record"));
        QCOMPARE(readAll(currentJob().DataFolder + QStringLiteral("Lee_Ann_L.Wrl")), QByteArray(300000, 'w'));
        QVERIFY(QFileInfo(currentJob().DataFolder + QStringLiteral("Empty.Txt")).isFile());
        QCOMPARE(result.extracted.size(), 3);
        QVERIFY(result.skipped.isEmpty());
        QVERIFY(ui->calls.isEmpty()); // a clean import asks and tells nothing
        // The expected order is the unpacking line with the archive path, one 100% line per member
        // in archive order, then "Ready".
        QCOMPARE(withoutShares(),
                 (QStringList{QStringLiteral("UnPacking Job...") + zipPath,
                              QStringLiteral("Extracting File...JB0042_Ann_Lee.Csv 100%"),
                              QStringLiteral("Extracting File...Lee_Ann_L.Wrl 100%"),
                              QStringLiteral("Extracting File...Empty.Txt 100%"), QStringLiteral("Ready")}));
        // Any share told in between belongs to the file being written.
        for (const QString &text : std::as_const(statuses))
            QVERIFY2(!text.startsWith(QStringLiteral("Extracting File...Lee_Ann_L.Wrl"))
                         || statuses.indexOf(QStringLiteral("Extracting File...JB0042_Ann_Lee.Csv 100%"))
                                < statuses.indexOf(text),
                     qPrintable(text));
        // Shows the import did not move the job's current folder.
        QCOMPARE(currentJob().CurrentFolder, before);
        // No half-written leftovers beside the files.
        QCOMPARE(QDir(currentJob().DataFolder).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }

    void hostileEntriesNeverEscapeDataFolder()
    {
        TestHome home;
        // The parent of the home root, so the before-and-after snapshot would show a file written
        // anywhere in the temporary tree, not only under the data folder.
        const QString top = QFileInfo(home.root()).path(); // the whole private temporary tree
        currentJob().DataFolder = dataFolder(home);
        QDir().mkpath(currentJob().DataFolder);
        const QString zipPath = home.path(QStringLiteral("Hostile.Zip"));
        // The first five entries are files whose paths, after reduction, keep only their last name
        // component. The other seven are skipped: two folders, a link, an encrypted member, two
        // names made of dots, and a second escape1.txt that would collide with the first.
        QVERIFY(buildZip(zipPath, {
                                      {"../../escape1.txt", "up"},
                                      {"/tmp/solvane-absolute.txt", "absolute"},
                                      {"..\\..\\escape2.txt", "backslash up"},
                                      {"C:\\3DEriruvu\\escape3.txt", "drive"},
                                      {"sub/deeper/nested.txt", "nested"},
                                      {"sub/", "", ZipMember::Folder},
                                      {"attrfolder", "", ZipMember::FolderByAttribute},
                                      {"evil-link", "../../../../etc/passwd", ZipMember::Link},
                                      {"locked.txt", "secret data", ZipMember::Encrypted},
                                      {"x/..", "dots"},
                                      {".", "dot"},
                                      {"sub/escape1.txt", "a second escape1"},
                                  }));
        // The relative paths of everything under top before the import, compared with the tree
        // after it.
        const QSet<QString> treeBefore = treeOf(top);

        const ArchiveImportResult result = importJobArchive(zipPath);

        const QString data = currentJob().DataFolder;
        QCOMPARE(readAll(data + QStringLiteral("escape1.txt")), QByteArray("up"));
        QCOMPARE(readAll(data + QStringLiteral("solvane-absolute.txt")), QByteArray("absolute"));
        QCOMPARE(readAll(data + QStringLiteral("escape2.txt")), QByteArray("backslash up"));
        QCOMPARE(readAll(data + QStringLiteral("escape3.txt")), QByteArray("drive"));
        QCOMPARE(readAll(data + QStringLiteral("nested.txt")), QByteArray("nested"));
        // An absolute entry name must not reach the real /tmp; only its base name lands in the
        // data folder.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/solvane-absolute.txt")));

        // Everything new is a plain file directly in the data folder.
        const QString dataRel = QDir(top).relativeFilePath(QDir::cleanPath(data));
        // Set difference: only the paths the import created.
        const QSet<QString> added = treeOf(top) - treeBefore;
        QCOMPARE(added.size(), 5);
        for (const QString &path : added) {
            // Each created path's folder is exactly the data folder, so nothing went into a
            // subfolder or above it.
            QCOMPARE(QFileInfo(path).path(), dataRel);
            QVERIFY2(QFileInfo(top + u'/' + path).isFile() && !QFileInfo(top + u'/' + path).isSymLink(),
                     qPrintable(path));
        }

        // The rest is listed in one message.
        QCOMPARE(result.skipped.size(), 7);
        // All seven skipped entries are reported together in a single warning, not one prompt
        // each.
        QCOMPARE(ui->messages().size(), 1);
        const QString message = ui->messages().constFirst();
        // "." is skipped too but is not looked for by name, because any message containing a full
        // stop would match it.
        for (const char *name : {"sub/", "attrfolder", "evil-link", "locked.txt", "x/..", "sub/escape1.txt"})
            QVERIFY2(message.contains(QLatin1String(name)), name);
        QVERIFY(message.contains(QStringLiteral("(link)")));
        QVERIFY(message.contains(QStringLiteral("(encrypted)")));
        QCOMPARE(ui->calls.constFirst().icon, Prompter::Icon::Warning);
        QCOMPARE(statuses.constLast(), QStringLiteral("Ready"));
    }

    // A folder entry is known by its name's final separator, "/" or the
    // "\" of archives made on Windows, whatever attributes its writer gave
    // it; the import lists it as a folder, and writes nothing for it.
    void folderEntriesEndInEitherSeparator()
    {
        TestHome home;
        currentJob().DataFolder = dataFolder(home);
        const QString zipPath = home.path(QStringLiteral("Folders.Zip"));
        // Only "Scans/" carries folder attributes. "Scans\\" has none, and "Left\\" even has data,
        // yet both must still count as folders because of their final backslash.
        QVERIFY(buildZip(zipPath, {{"Scans/", "", ZipMember::Folder},
                                   {"Scans\\", ""},
                                   {"Left\\", "bytes a folder entry should not have"},
                                   {"Scans\\Lee_Ann_L.Wrl", "scan"}}));
        {
            // Checks the reader's own classification first, apart from the import.
            const ZipReader reader(zipPath);
            QStringList folders;
            for (const ZipEntry &entry : reader.entries())
                if (entry.isFolder)
                    folders << entry.name;
            QCOMPARE(folders, (QStringList{"Scans/", "Scans\\", "Left\\"}));
        }

        const ArchiveImportResult result = importJobArchive(zipPath);

        // Skipped entries are reported as the entry name followed by " (folder)", in archive
        // order.
        QCOMPARE(result.skipped, (QStringList{"Scans/ (folder)", "Scans\\ (folder)", "Left\\ (folder)"}));
        // The member under "Scans\\" lands by its base name, and no folder is created for any
        // folder entry.
        QCOMPARE(QDir(currentJob().DataFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"Lee_Ann_L.Wrl"});
    }

    void existingFilesAskOnce_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QByteArray>("firstAfter");
        QTest::addColumn<QByteArray>("secondAfter");
        QTest::addColumn<bool>("newFileWritten");
        // One row per possible answer. The new file is written on Yes and No, and nothing at all
        // is written on Cancel.
        QTest::newRow("Yes replaces") << Answer::Yes << QByteArray("new A") << QByteArray("new B") << true;
        QTest::newRow("No keeps them") << Answer::No << QByteArray("old A") << QByteArray("old B") << true;
        QTest::newRow("Cancel extracts nothing")
            << Answer::Cancel << QByteArray("old A") << QByteArray("old B") << false;
    }

    void existingFilesAskOnce()
    {
        QFETCH(Answer, answer);
        QFETCH(QByteArray, firstAfter);
        QFETCH(QByteArray, secondAfter);
        QFETCH(bool, newFileWritten);
        TestHome home;
        currentJob().DataFolder = dataFolder(home);
        writeAll(currentJob().DataFolder + QStringLiteral("A.Csv"), "old A");
        writeAll(currentJob().DataFolder + QStringLiteral("B.Wrl"), "old B");
        const QString zipPath = home.path(QStringLiteral("Job.Zip"));
        // A.Csv and B.Wrl clash with older files; New.Pdf does not, so it must not appear in the
        // question.
        QVERIFY(buildZip(zipPath, {{"A.Csv", "new A"}, {"New.Pdf", "new file"}, {"B.Wrl", "new B"}}));
        // Exactly one answer is queued, because only one question is expected.
        ui->answers << answer;

        const ArchiveImportResult result = importJobArchive(zipPath);

        // Both clashing files are covered by a single Yes/No/Cancel question.
        QCOMPARE(ui->calls.size(), 1);
        QCOMPARE(ui->calls.constFirst().buttons, Prompter::Buttons::YesNoCancel);
        QVERIFY(ui->calls.constFirst().text.contains(QStringLiteral("A.Csv")));
        QVERIFY(ui->calls.constFirst().text.contains(QStringLiteral("B.Wrl")));
        QVERIFY(!ui->calls.constFirst().text.contains(QStringLiteral("New.Pdf")));
        QCOMPARE(readAll(currentJob().DataFolder + QStringLiteral("A.Csv")), firstAfter);
        QCOMPARE(readAll(currentJob().DataFolder + QStringLiteral("B.Wrl")), secondAfter);
        QCOMPARE(QFileInfo::exists(currentJob().DataFolder + QStringLiteral("New.Pdf")), newFileWritten);
        // Only Cancel marks the result cancelled; No still counts as a finished import.
        QCOMPARE(result.cancelled, answer == Answer::Cancel);
        QCOMPARE(statuses.constLast(), QStringLiteral("Ready"));
    }

    void unreadableArchivesRaiseAndWriteNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a ZIP file") << QByteArray("This is a text file, not an archive.\r\n");
        QTest::newRow("empty file") << QByteArray();
        // Only eight bytes, too short to be read as an archive.
        QTest::newRow("truncated archive") << QByteArray("PK\x03\x04\x14\x00\x00\x00", 8);
    }

    void unreadableArchivesRaiseAndWriteNothing()
    {
        QFETCH(QByteArray, bytes);
        TestHome home;
        currentJob().DataFolder = dataFolder(home);
        QDir().mkpath(currentJob().DataFolder);
        home.write(QStringLiteral("Job.Zip"), bytes);
        const QString zipPath = home.path(QStringLiteral("Job.Zip"));

        try {
            importJobArchive(zipPath);
            QFAIL("no error raised");
        } catch (const SolvaneError &e) {
            // The error description must name the archive that could not be read.
            QVERIFY(e.description().contains(zipPath));
        }
        // The data folder is empty afterwards: no entries, hidden files or leftovers.
        QVERIFY(QDir(currentJob().DataFolder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        // Only the unpacking line was set; an error never reaches "Ready".
        QCOMPARE(statuses, QStringList{QStringLiteral("UnPacking Job...") + zipPath});
    }

    // A member that does not read back whole stops the import before any
    // file takes its name: the job in the folder stays as it was.
    void damagedMemberStopsTheWholeImport()
    {
        TestHome home;
        currentJob().DataFolder = dataFolder(home);
        writeAll(currentJob().DataFolder + QStringLiteral("B.Wrl"), "older B");
        const QString zipPath = home.path(QStringLiteral("Job.Zip"));
        // Stored members keep their text unchanged inside the archive, so damageFile can find the
        // phrase and alter it.
        QVERIFY(buildZip(zipPath, {{"A.Csv", "first file", ZipMember::Stored},
                                   {"B.Wrl", "second file with a damaged byte", ZipMember::Stored},
                                   {"C.Pdf", "third file", ZipMember::Stored}}));
        QVERIFY(damageFile(zipPath, "with a damaged byte"));
        // Answers the replace question about the older B.Wrl, so the failure comes from the
        // damaged member and not from a refusal.
        ui->answers << Answer::Yes;

        QVERIFY_THROWS_EXCEPTION(SolvaneError, importJobArchive(zipPath));

        // The older B.Wrl survives even though the user agreed to replace it.
        QCOMPARE(readAll(currentJob().DataFolder + QStringLiteral("B.Wrl")), QByteArray("older B"));
        // A.Csv, already read back whole, is not left behind, and no partly written temporary file
        // remains.
        QCOMPARE(QDir(currentJob().DataFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"B.Wrl"});
        // The status keeps naming the file that failed, short of 100%.
        QVERIFY2(statuses.constLast().startsWith(QStringLiteral("Extracting File...B.Wrl "))
                     && !statuses.constLast().endsWith(QStringLiteral(" 100%")),
                 qPrintable(statuses.constLast()));
        // A.Csv did reach 100% before B.Wrl failed, yet the earlier assertions show it never took
        // its name.
        QVERIFY(statuses.contains(QStringLiteral("Extracting File...A.Csv 100%")));
    }

    // A disk that fills while a job is imported over an older copy of it:
    // the job is whole or not at all. Every file of the older job stays as
    // it was, no file of the new one appears, nothing is left half written,
    // and the message names the member that did not fit by its full path
    // with the system's reason (never a new PDF beside the older record,
    // "_L" PDF and scans; never a member without its folder, nor "Unknown
    // error").
    void fullDiskLeavesTheOlderJobWhole_data()
    {
        QTest::addColumn<qint64>("room");
        // Room is counted across all members in archive order: 5000, 60000, 200000, 50000 and
        // 30000 bytes. With 64 KB (65536) the first two take 65000, and the 536 bytes left cannot
        // hold the 200000-byte scan, so member 2 fails.
        QTest::addColumn<int>("failing"); // the member that does not fit; 5: none
        QTest::newRow("nothing free") << qint64(0) << 0;
        QTest::newRow("one byte short of the first") << qint64(4999) << 0;
        QTest::newRow("room for the first") << qint64(5000) << 1;
        QTest::newRow("64 KB") << qint64(64 * 1024) << 2;
        QTest::newRow("8 KB into the third") << qint64(5000 + 60000 + 8192) << 2;
        // 315000 bytes hold the first four members; 10 more cannot hold the 30000-byte photo, so
        // member 4 fails.
        QTest::newRow("10 bytes into the last") << qint64(5000 + 60000 + 200000 + 50000 + 10) << 4;
        // Exactly 345000, the sum of all five, so nothing fails.
        QTest::newRow("room for all") << qint64(5000 + 60000 + 200000 + 50000 + 30000) << 5;
    }
    void fullDiskLeavesTheOlderJobWhole()
    {
        QFETCH(qint64, room);
        QFETCH(int, failing);
        TestHome home;
        currentJob().DataFolder = dataFolder(home);
        const QList<QPair<QString, QByteArray>> members{{"AB0042_Ann_Lee.Pdf", QByteArray(5000, 'p')},
                                                        {"AB0042_Ann_Lee_L.Pdf", QByteArray(60000, 'l')},
                                                        {"Lee_Ann_L.Wrl", QByteArray(200000, 'w')},
                                                        {"AB0042_Ann_Lee.Csv", QByteArray(50000, 'c')},
                                                        {"Lee_Ann_L.Jpg", QByteArray(30000, 'j')}};
        // The older job: every member but the photo, which is new.
        QStringList older;
        // Stops one short of the end, so the last member, the photo, has no older copy.
        for (qsizetype i = 0; i + 1 < members.size(); ++i) {
            // Older contents differ from the archive's, so a partial replacement would show up as
            // changed bytes.
            writeAll(currentJob().DataFolder + members[i].first, "older " + members[i].first.toLatin1());
            older << members[i].first;
        }
        const QString zipPath = home.path(QStringLiteral("Job.Zip"));
        QList<ZipMember> stored;
        for (const auto &[name, data] : members)
            stored.append({name.toUtf8(), data, ZipMember::Stored});
        QVERIFY(buildZip(zipPath, stored));
        // Answers the single replace question about the four older files.
        ui->answers << Answer::Yes;

        {
            // The limit lasts only for this block, so the checks below read the disk without it.
            TestDisk disk;
            disk.freeBytes = room;
            try {
                importJobArchive(zipPath);
                // Reaching this line means the import succeeded, which is only right in the "room
                // for all" row.
                QVERIFY2(failing == members.size(), "an import the disk could not hold was reported as done");
            } catch (const SolvaneError &e) {
                QVERIFY2(failing < members.size(), qPrintable(e.description()));
                // The message shows the path with native separators, so the expected text is built
                // the same way.
                const QString path = QDir::toNativeSeparators(currentJob().DataFolder + members[failing].first);
                QCOMPARE(e.description(),
                         QStringLiteral("Cannot write ") + path + QStringLiteral(": No space left on device"));
            }
        }
        const bool imported = failing == members.size();
        for (const auto &[name, data] : members) {
            const QString path = currentJob().DataFolder + name;
            if (imported)
                QCOMPARE(readAll(path), data);
            else if (older.contains(name))
                QCOMPARE(readAll(path), "older " + name.toLatin1());
            else
                QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        }
        // On failure the folder holds exactly the older files; on success it holds all five
        // members. The list is sorted to match the by-name listing.
        QStringList expected = imported ? QStringList{} : older;
        if (imported)
            for (const auto &member : members)
                expected << member.first;
        expected.sort();
        QCOMPARE(QDir(currentJob().DataFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    // The command's road from a full disk to the user: the member that did
    // not fit, the system's reason, and "Error: " once.
    void fullDiskIsToldOnce()
    {
        TestHome home;
        currentJob().DataFolder = dataFolder(home);
        const QString zipPath = home.path(QStringLiteral("Job.Zip"));
        QVERIFY(buildZip(zipPath, {{"AB0042_Ann_Lee_L.Pdf", QByteArray(60000, 'l'), ZipMember::Stored}}));
        {
            TestDisk disk;
            // 1000 bytes cannot hold the 60000-byte member.
            disk.freeBytes = 1000;
            // runCommand turns the raised error into a single prompter message prefixed with
            // "Error: ", which the next comparison checks.
            runCommand([&] { importJobArchive(zipPath); });
        }
        QCOMPARE(ui->messages(), QStringList{QStringLiteral("Error: Cannot write ")
                                             + QDir::toNativeSeparators(currentJob().DataFolder
                                                                        + QStringLiteral("AB0042_Ann_Lee_L.Pdf"))
                                             + QStringLiteral(": No space left on device")});
        // The member that did not fit leaves no file behind.
        QVERIFY(!QFileInfo::exists(currentJob().DataFolder + QStringLiteral("AB0042_Ann_Lee_L.Pdf")));
    }

    // Every file is whole before the first takes its name; a name that
    // cannot be taken after others were puts those back: the older file
    // where there was one, no file where there was none.
    void aNameThatCannotBeTakenPutsTheOthersBack()
    {
        TestHome home;
        currentJob().DataFolder = dataFolder(home);
        writeAll(currentJob().DataFolder + QStringLiteral("A.Csv"), "older A");
        writeAll(currentJob().DataFolder + QStringLiteral("C.Pdf"), "older C");
        const QString zipPath = home.path(QStringLiteral("Job.Zip"));
        // B.Wrl and D.Jpg are new; A.Csv and C.Pdf replace older files.
        QVERIFY(buildZip(zipPath, {{"A.Csv", "new A"}, {"B.Wrl", "new B"}, {"C.Pdf", "new C"}, {"D.Jpg", "new D"}}));
        ui->answers << Answer::Yes;

        // Not scoped, so its step record stays readable after the import.
        TestDisk disk;
        disk.answer = [](const QString &step, const QString &path) {
            // Only renaming C.Pdf into place fails, with EACCES; every other step returns 0 and
            // succeeds.
            return step == QLatin1String("rename") && TestDisk::fileNameOf(path) == QLatin1String("C.Pdf") ? EACCES : 0;
        };
        try {
            importJobArchive(zipPath);
            QFAIL("a job whose last names could not be taken was reported as imported");
        } catch (const SolvaneError &e) {
            QVERIFY2(
                e.description().contains(QDir::toNativeSeparators(currentJob().DataFolder + QStringLiteral("C.Pdf")))
                    && e.description().endsWith(diskErrorText(EACCES)),
                qPrintable(e.description()));
        }
        // Whole on the disk, all of them, before the first name was taken.
        const QStringList steps = disk.steps;
        // The position of the first rename among all recorded disk steps; it must have something
        // before it.
        const qsizetype firstRename = steps.indexOf(disk.stepsOf(QStringLiteral("rename")).value(0));
        QVERIFY(firstRename > 0);
        // Each file's sync step precedes the first rename, so every file was complete before any
        // of them took its name.
        for (const char *name : {"A.Csv", "B.Wrl", "C.Pdf", "D.Jpg"})
            QVERIFY2(steps.indexOf(QStringLiteral("sync ") + QLatin1String(name)) < firstRename, name);
        // A.Csv, whose name may already have been taken before C.Pdf failed, holds the older
        // contents again.
        QCOMPARE(readAll(currentJob().DataFolder + QStringLiteral("A.Csv")), QByteArray("older A"));
        QCOMPARE(readAll(currentJob().DataFolder + QStringLiteral("C.Pdf")), QByteArray("older C"));
        // The new B.Wrl and D.Jpg are gone, and no temporary files are left.
        QCOMPARE(QDir(currentJob().DataFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"A.Csv", "C.Pdf"}));
    }

    void emptyArchiveEndsAtReady()
    {
        TestHome home;
        currentJob().DataFolder = dataFolder(home);
        QDir().mkpath(currentJob().DataFolder);
        // An archive with no members, 22 bytes long.
        home.write(QStringLiteral("Empty.Zip"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        const ArchiveImportResult result = importJobArchive(home.path(QStringLiteral("Empty.Zip")));
        QVERIFY(result.extracted.isEmpty());
        QCOMPARE(statuses.constLast(), QStringLiteral("Ready"));
        // Nothing to write, so there is no question and no message.
        QVERIFY(ui->calls.isEmpty());
    }

    void commandAsksForTheArchive()
    {
        TestHome home;
        currentJob().DataFolder = dataFolder(home);
        const QString zipPath = home.path(QStringLiteral("Job.Zip"));
        QVERIFY(buildZip(zipPath, {{"A.Csv", "a"}}));
        // Sets a status and then drops it from the list, so the list shows only what the command
        // itself sets, while lastStatus still reports "Before".
        Set_Status(QStringLiteral("Before"));
        statuses.clear();

        // An empty file name stands for a cancelled open dialog.
        ui->files << QString(); // cancelled
        // Called without a path, the command asks for the archive through the prompter first.
        QVERIFY(importJobArchive().cancelled);
        QCOMPARE(ui->calls.size(), 1);
        const ScriptedPrompter::Call &open = ui->calls.constFirst();
        QCOMPARE(open.kind, QStringLiteral("open"));
        QCOMPARE(open.title, QStringLiteral("Select a ZIP File"));
        // The dialog opens in the data root with no file name preselected.
        QCOMPARE(open.file.folder, Paths::dataRoot());
        QVERIFY(open.file.fileName.isEmpty());
        QCOMPARE(open.file.filter, QStringLiteral("ZIP File (*.Zip)|*.Zip|All Files (*.*)|*.*"));
        QCOMPARE(open.file.defaultExtension, QStringLiteral("Zip"));
        // A cancelled choice sets no status, so the previous one stays.
        QVERIFY(statuses.isEmpty());
        QCOMPARE(lastStatus(), QStringLiteral("Before"));
        QVERIFY(!QFileInfo::exists(currentJob().DataFolder + QStringLiteral("A.Csv")));

        // The second call receives a real path and imports it.
        ui->files << zipPath;
        const ArchiveImportResult result = importJobArchive();
        QVERIFY(!result.cancelled);
        QCOMPARE(readAll(currentJob().DataFolder + QStringLiteral("A.Csv")), QByteArray("a"));
    }

    void linkOrFolderInTheWayIsNotFollowed()
    {
        TestHome home;
        currentJob().DataFolder = dataFolder(home);
        // A folder stands where A.Csv would land; the import must not write into it or replace it.
        QDir().mkpath(currentJob().DataFolder + QStringLiteral("A.Csv")); // a folder named like an entry
        home.write(QStringLiteral("outside.txt"), "outside");
        // B.Wrl is a link pointing outside the data folder; writing through it would change
        // outside.txt.
        QVERIFY(
            QFile::link(home.path(QStringLiteral("outside.txt")), currentJob().DataFolder + QStringLiteral("B.Wrl")));
        const QString zipPath = home.path(QStringLiteral("Job.Zip"));
        QVERIFY(buildZip(zipPath, {{"A.Csv", "a"}, {"B.Wrl", "through the link"}}));
        // Consumed by the replace question the existing names may raise.
        ui->answers << Answer::Yes;

        const ArchiveImportResult result = importJobArchive(zipPath);

        // The file the link points to is unchanged.
        QCOMPARE(home.read(QStringLiteral("outside.txt")), QByteArray("outside"));
        QVERIFY(QFileInfo(currentJob().DataFolder + QStringLiteral("A.Csv")).isDir());
        // Both entries are skipped and nothing is extracted.
        QCOMPARE(result.skipped.size(), 2);
        QVERIFY(result.extracted.isEmpty());
    }

    // A name with a line break would land as a file no clinic can open by
    // hand, and would break the lines of every message that shows it.
    void controlCharactersInNamesBecomeUnderscores()
    {
        TestHome home;
        currentJob().DataFolder = dataFolder(home);
        // An older tab_here.txt makes the import ask the replace question.
        home.write(QStringLiteral("Data/Clinic1/tab_here.txt"), "older");
        const QString zipPath = home.path(QStringLiteral("Job.Zip"));
        // Line breaks, a tab and other control characters each become one underscore. "new\rline"
        // then collides with the first entry's cleaned name, and the folder entry is skipped under
        // its cleaned name.
        QVERIFY(buildZip(zipPath, {{"new\nline.txt", "one"},
                                   {"sub/tab\there.txt", "two"},
                                   {"del\x7F\xC2\x85.txt", "three"},
                                   {"new\rline.txt", "a second new_line.txt"},
                                   {"odd\r\n/", "", ZipMember::Folder}}));
        ui->answers << Answer::Yes;

        const ArchiveImportResult result = importJobArchive(zipPath);

        const QString data = currentJob().DataFolder;
        QCOMPARE(readAll(data + QStringLiteral("new_line.txt")), QByteArray("one"));
        QCOMPARE(readAll(data + QStringLiteral("tab_here.txt")), QByteArray("two"));
        // One underscore for each control character in the name.
        QCOMPARE(readAll(data + QStringLiteral("del__.txt")), QByteArray("three"));
        QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{"del__.txt", "new_line.txt", "tab_here.txt"}));
        // The duplicate is found after cleaning, under its cleaned name.
        QCOMPARE(result.skipped, (QStringList{"new_line.txt (same name as an earlier entry)", "odd__/ (folder)"}));

        // The question, the list of what was left and the status line show
        // the names as they land, each message line whole.
        QCOMPARE(ui->messages().size(), 2);
        // Message lines are separated by "\r\n", and the name appears as it lands.
        QVERIFY(ui->messages().constFirst().contains(QStringLiteral("\r\ntab_here.txt\r\n")));
        QVERIFY(ui->messages().constLast().contains(QStringLiteral("\r\nodd__/ (folder)")));
        // Matches any control character other than CR and LF, DEL and the 0x80–0x9F range, and
        // also a CR or LF standing alone. Only whole "\r\n" pairs are allowed.
        const QRegularExpression control(
            QStringLiteral("[\\x00-\\x09\\x0B\\x0C\\x0E-\\x1F\\x7F-\\x9F]|\r(?!\n)|(?<!\r)\n"));
        for (const QString &text : ui->messages() + statuses)
            QVERIFY2(!text.contains(control), qPrintable(text));
        QVERIFY(statuses.contains(QStringLiteral("Extracting File...new_line.txt 100%")));
        // The status line keeps the entry's folder part, although the file lands by its base name.
        QVERIFY(statuses.contains(QStringLiteral("Extracting File...sub/tab_here.txt 100%")));
    }
};

// Runs the slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestArchiveImport)
#include "tst_archiveimport.moc"
