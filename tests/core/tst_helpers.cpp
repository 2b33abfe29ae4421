/*
 * Checks the small shared helpers the commands lean on: splitters that cut a token off the front
 * of a string, path splitting and lookup, distance and slope, the status line, clock-bound waits,
 * date text, safe file-name parts and job names, message wording, and the mapping between record
 * paths and local paths. Several tests swap process-wide state (the status sink, the prompter, the
 * clock source) and put the default back before their checks, so a failing check cannot leave it
 * set for later tests. Each data-driven test has a `_data` table whose columns the same-named test
 * fetches row by row.
 */
#include "clock.h"
#include "jobnames.h"
#include "messagetext.h"
#include "paths.h"
#include "prompter.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "testhome.h"

#include <QtTest>

#include <stdexcept>

class TestHelpers : public QObject
{
    Q_OBJECT
private slots:
    // Get_Token_Comma removes the text up to and including the first comma and returns what stood
    // before it. An empty field gives an empty string, and once the text is used up further calls
    // keep returning empty. Text with no comma is returned whole, with its leading blank, and the
    // text is left empty.
    void tokenComma()
    {
        QString text = QStringLiteral("a,,c");
        QCOMPARE(Get_Token_Comma(text), QStringLiteral("a"));
        QCOMPARE(Get_Token_Comma(text), QString());
        QCOMPARE(Get_Token_Comma(text), QStringLiteral("c"));
        QVERIFY(text.isEmpty());
        QCOMPARE(Get_Token_Comma(text), QString());

        // No trimming: the leading blank is part of the token.
        QString single = QStringLiteral(" x");
        QCOMPARE(Get_Token_Comma(single), QStringLiteral(" x"));
        QVERIFY(single.isEmpty());
    }

    // The other splitters work the same way on their own separator and leave the rest after it;
    // "AB0042" is the job-number field of a base name.
    void otherSplitters()
    {
        QString s = QStringLiteral("v 1 2");
        QCOMPARE(Get_Token_Space(s), QStringLiteral("v"));
        QCOMPARE(s, QStringLiteral("1 2"));
        QString u = QStringLiteral("AB0042_Ann_Lee");
        QCOMPARE(Get_Token_Underscore(u), QStringLiteral("AB0042"));
        QString c = QStringLiteral("Clinic;Street;Town");
        QCOMPARE(Get_Token_Semicolon(c), QStringLiteral("Clinic"));
        QCOMPARE(c, QStringLiteral("Street;Town"));
    }

    // The folder keeps its trailing separator, so folder + name gives back the path. Both kinds of
    // separator count, even when mixed in one path. A bare name gives an empty folder, and a
    // trailing separator gives an empty name.
    void pathSplitting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::newRow("windows") << "C:\\3DEriruvu\\Data\\a.Csv"
                                 << "a.Csv"
                                 << "C:\\3DEriruvu\\Data\\";
        QTest::newRow("posix") << "/home/x/3DEriruvu/Data/a.Csv"
                               << "a.Csv"
                               << "/home/x/3DEriruvu/Data/";
        QTest::newRow("mixed") << "C:\\3DEriruvu/Data\\a.Csv"
                               << "a.Csv"
                               << "C:\\3DEriruvu/Data\\";
        QTest::newRow("bare") << "a.Csv"
                              << "a.Csv"
                              << "";
        QTest::newRow("folder only") << "C:\\Data\\"
                                     << ""
                                     << "C:\\Data\\";
    }
    void pathSplitting()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QCOMPARE(Get_File_Name(path), name);
        QCOMPARE(Get_Folder_Path(path), folder);
    }

    // Only the written file counts: the Data path, an empty path and a name that was never written
    // must all give false.
    void fileExists()
    {
        TestHome home;
        home.write(QStringLiteral("a.txt"), "x");
        QVERIFY(File_Exists(home.path(QStringLiteral("a.txt"))));
        QVERIFY(!File_Exists(home.path(QStringLiteral("Data"))));
        QVERIFY(!File_Exists(QString()));
        QVERIFY(!File_Exists(home.path(QStringLiteral("missing"))));
    }

    // 3-4-12 traces to sqrt(9 + 16 + 144) = sqrt(169) = 13.
    void measures()
    {
        QCOMPARE(Get_Distance_3D(0, 0, 0, 3, 4, 12), 13.0);
        QVERIFY(qAbs(Get_Angle_Deg(0, 0, 1, 1) - 45.0) < 1e-6);
        // The angle is that of the line, not its heading: (0,0) to (-1,-1) gives the same 45 as
        // (0,0) to (1,1).
        QVERIFY(qAbs(Get_Angle_Deg(0, 0, -1, -1) - 45.0) < 1e-6);
        QCOMPARE(Get_Angle_Deg(2, 0, 2, 5), 90.0);
        QCOMPARE(Get_Angle_Deg(2, 0, 2, -5), 90.0); // the slope, as the foot views show it
        // Two identical points give 0.
        QCOMPARE(Get_Angle_Deg(2, 1, 2, 1), 0.0);
    }

    // Set_Status forwards text to the sink only while one is set, and an empty sink stops the
    // forwarding. lastStatus still keeps the latest text whether or not a sink heard it.
    void status()
    {
        QStringList seen;
        setStatusSink([&](const QString &t) { seen << t; });
        Set_Status(QStringLiteral("Packaging Job..."));
        setStatusSink({});
        Set_Status(QStringLiteral("Ready"));
        QCOMPARE(seen, QStringList{QStringLiteral("Packaging Job...")});
        QCOMPARE(lastStatus(), QStringLiteral("Ready"));
    }

    // A command that fails is told, and leaves the status line as the
    // command found it, however far its steps had taken it; one that ends
    // well keeps what it showed last.
    void failedCommandLeavesTheStatus_data()
    {
        QTest::addColumn<QString>("failure"); // "", "error" or "exception"
        QTest::addColumn<QString>("statusAfter");
        QTest::addColumn<QStringList>("messages");
        // The table also uses "told" and "told exception" for a failure whose text already starts
        // with "Error: ".
        QTest::newRow("done") << ""
                              << "Job Complete" << QStringList{};
        // A SolvaneError reaches the prompter as its message with "Error: " in front.
        QTest::newRow("a failure of ours") << "error"
                                           << "Ready" << QStringList{"Error: The Job Counter Could Not Be Saved."};
        // Any other std::exception is shown the same way, with its what() text.
        QTest::newRow("any other failure") << "exception"
                                           << "Ready" << QStringList{"Error: bad allocation"};
        // A failure told once and raised again, or a reader's own wording,
        // says "Error: " once.
        QTest::newRow("a failure that says Error already")
            << "told"
            << "Ready" << QStringList{"Error: Cannot write /d/AB0042_Ann_Lee_L.Pdf: No space left on device"};
        QTest::newRow("any other failure that says Error already") << "told exception"
                                                                   << "Ready" << QStringList{"Error: bad allocation"};
    }
    // runCommand runs the lambda. If it throws, the status goes back to what it was before the
    // lambda ran and one message is shown; if it returns, the status it set stays.
    void failedCommandLeavesTheStatus()
    {
        QFETCH(QString, failure);
        QFETCH(QString, statusAfter);
        QFETCH(QStringList, messages);
        // The installed prompter collects the messages a command shows so they can be compared;
        // setPrompter(nullptr) below removes it before the checks.
        const auto ui = ScriptedPrompter::install();
        QStringList shown;
        // "Ready" is set before the sink is hooked, so it is the status the command finds. `shown`
        // therefore holds only what the command and its restore sent.
        Set_Status(QStringLiteral("Ready"));
        setStatusSink([&](const QString &t) { shown << t; });
        runCommand([&] {
            Set_Status(QStringLiteral("Checking Zip File: AB0042_Ann_Lee.Pdf 100%"));
            if (failure == u"error")
                throw SolvaneError(ErrorNumber::FileWrite, QStringLiteral("The Job Counter Could Not Be Saved."));
            if (failure == u"exception")
                throw std::runtime_error("bad allocation");
            if (failure == u"told")
                throw SolvaneError(
                    ErrorNumber::FileWrite,
                    QStringLiteral("Error: Cannot write /d/AB0042_Ann_Lee_L.Pdf: No space left on device"));
            if (failure == u"told exception")
                throw std::runtime_error("Error: bad allocation");
            Set_Status(QStringLiteral("Job Complete"));
        });
        setStatusSink({});
        setPrompter(nullptr);
        QCOMPARE(lastStatus(), statusAfter);
        // Checks that the restored text reaches the sink, not only lastStatus.
        QCOMPARE(shown.constLast(), statusAfter); // and the window shows it
        QCOMPARE(ui->messages(), messages);
    }

    void waits()
    {
        QElapsedTimer timer;
        timer.start();
        // A negative wait returns at once. Together with the 200 ms wait, both must finish within
        // one second.
        Wait_Milliseconds(-5000);
        Wait_Milliseconds(200); // rounds to no whole second
        QVERIFY(timer.elapsed() < 1000);

        // A wait that would pass midnight ends there instead of running a day.
        QDateTime fake(QDate(2026, 12, 10), QTime(23, 59, 59));
        // The fake clock answers 23:59:59 once and midnight of the next day on every later call.
        // The 5-second wait therefore sees the date change on its second read and must end within
        // two real seconds.
        Clock::setSource([&] {
            const QDateTime now = fake;
            fake = QDateTime(QDate(2026, 12, 11), QTime(0, 0, 0));
            return now;
        });
        timer.restart();
        Wait_Milliseconds(5000);
        // The real clock is put back before the timing check, so a failed check cannot leave the
        // fake clock in place.
        Clock::setSource({});
        QVERIFY(timer.elapsed() < 2000);
    }

    // Short dates are day/month/year with zeros padded. Times use 24 hours with zeros padded.
    // Record dates give the weekday, the short month, the day unpadded and two blanks before the
    // year.
    void dates()
    {
        QCOMPARE(Clock::shortDate(QDate(2026, 3, 4)), QStringLiteral("04/03/2026"));
        QCOMPARE(Clock::longTime(QTime(9, 5, 7)), QStringLiteral("09:05:07"));
        QCOMPARE(Clock::recordDate(QDate(2026, 12, 8)), QStringLiteral("Tuesday, Dec 8  2026"));
    }

    // Separators, reserved characters, control characters, commas, semicolons and characters
    // outside the code page each become one "_". A name that is only "." or ".." becomes "_",
    // while dots inside a name stay. Trailing dots and blanks are dropped, and the name is cut at
    // 64 characters.
    void safeName_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("plain") << "Ann"
                               << "Ann";
        QTest::newRow("accent kept") << "Zoë"
                                     << "Zoë";
        QTest::newRow("slashes") << "a/b\\c"
                                 << "a_b_c";
        QTest::newRow("reserved") << "x:*?\"<>|y"
                                  << "x_______y";
        QTest::newRow("dot") << "."
                             << "_";
        QTest::newRow("dotdot") << ".."
                                << "_";
        QTest::newRow("dots inside kept") << "O..Neil"
                                          << "O..Neil";
        // Tab and newline each become one "_", like the separators.
        QTest::newRow("control") << QStringLiteral("a\tb\nc") << "a_b_c";
        QTest::newRow("outside code page") << "李"
                                           << "_";
        // Every slash is replaced, so no separator survives; ".." stays only because it is now
        // part of a longer name.
        QTest::newRow("traversal") << "../../etc"
                                   << ".._.._etc";
        QTest::newRow("long name cut") << QString(100000, u'a') << QString(64, u'a');
        // The cut counts characters, whatever they take in bytes.
        QTest::newRow("two-byte letters cut") << QString(100, u'é') << QString(64, u'é');
        QTest::newRow("three-byte letters cut") << QString(100, QChar(0x20AC)) << QString(64, QChar(0x20AC));
        // A "_" made from a bad character is not a dot or blank, so the end-of-name rule does not
        // strip it after the cut.
        QTest::newRow("bad characters cut too") << QString(100, u'/') << QString(64, u'_');
        // The records part their fields at "," and ";": a file named with
        // one would not be the file the record names.
        QTest::newRow("comma") << "Smith, Jr."
                               << "Smith_ Jr";
        QTest::newRow("semicolon") << "Lee;Ann"
                                   << "Lee_Ann";
        // Windows drops a blank or "." at the end of a name.
        QTest::newRow("ends in dots") << "Jr..."
                                      << "Jr";
        QTest::newRow("ends in blanks") << "Lee  "
                                        << "Lee";
        // Stripping the trailing dots and blanks leaves nothing, so a non-empty input gives "_";
        // only empty input stays empty.
        QTest::newRow("only dots and blanks") << ". . "
                                              << "_";
        QTest::newRow("empty stays empty") << ""
                                           << "";
        // The emoji is two UTF-16 units but one character, so it becomes one "_".
        QTest::newRow("surrogate pair is one character") << "a😀b"
                                                         << "a_b";
        // The separate diaeresis is joined to "e" first, giving "ë", which is inside the code page
        // and kept.
        QTest::newRow("a mark typed apart is one letter") << QStringLiteral("Zoe\u0308") << "Zoë";
        QTest::newRow("letter outside the code page") << "Łoś"
                                                      << "_o_";
        // A surname of 120 characters: cut at 64, where a blank stood.
        const QString surname = QStringLiteral("Ñúñez-García de la Fuente Montenegro Valderrama Castellanos Paz ")
                                + QStringLiteral("Rodríguez de Santa María del Valle Hondo de los Caballeros A");
        QTest::newRow("120 letters, a blank at the cut")
            << surname << QStringLiteral("Ñúñez-García de la Fuente Montenegro Valderrama Castellanos Paz");
        // The 64th character is the first emoji, taken whole and replaced by "_"; the second emoji
        // lies past the cut.
        QTest::newRow("cut never splits a surrogate pair")
            << QString(63, u'a') + QStringLiteral("😀😀") << QString(63, u'a') + u'_';
        // A part of exactly 64 characters is whole; cut at 64, the 64th
        // letter stays unless it is a blank or "." Windows would drop.
        QTest::newRow("64 letters whole") << QString(63, u'a') + u'z' << QString(63, u'a') + u'z';
        QTest::newRow("cut keeps the 64th letter")
            << QString(63, u'a') + QStringLiteral("yz") << QString(63, u'a') + u'y';
        QTest::newRow("cut after a blank drops it") << QString(63, u'a') + QStringLiteral(" z") << QString(63, u'a');
        QTest::newRow("cut after a dot drops it") << QString(63, u'a') + QStringLiteral(".z") << QString(63, u'a');
        // 61 letters + ". .z" are cut to 61 + ". ."; all three trailing dots and blanks then go,
        // leaving 61 letters.
        QTest::newRow("cut after dots and blanks drops them")
            << QString(61, u'a') + QStringLiteral(". .z") << QString(61, u'a');
    }
    void safeName()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(safeNamePart(in), out);
    }

    // The parts of one name share 64 bytes each (three parts: 192); over
    // that, the part taking most bytes gives up letters at its end until the
    // name fits, and a blank or "." the cut leaves at a part's end goes too.
    void testSafeNameParts_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("out");
        const QString six = QStringLiteral("AB0042");
        const QString e62 = QString(62, u'é'); // 124 bytes
        const QString x60 = QString(60, u'x'), x61 = QString(61, u'x');
        // Bytes add up as 6 + 126 + 60 = 192, exactly the budget, so the joining "_" are not
        // counted.
        QTest::newRow("at the budget, nothing cut")
            << QStringList{six, e62 + QStringLiteral("ab"), x60} << six + u'_' + e62 + QStringLiteral("ab_") + x60;
        // x61 makes 193 bytes. The é part (126 bytes) is the largest, so it gives up its last
        // letter "b": 6 + 125 + 61 = 192.
        QTest::newRow("a byte over, cut to the budget keeping its last letter")
            << QStringList{six, e62 + QStringLiteral("ab"), x61} << six + u'_' + e62 + QStringLiteral("a_") + x61;
        // Dropping "b" leaves a trailing blank, which goes too: 6 + 124 + 61 = 191.
        QTest::newRow("cut after a blank drops it")
            << QStringList{six, e62 + QStringLiteral(" b"), x61} << six + u'_' + e62 + u'_' + x61;
        QTest::newRow("cut after a dot drops it")
            << QStringList{six, e62 + QStringLiteral(".b"), x61} << six + u'_' + e62 + u'_' + x61;
        // 6 + 128 + 64 = 198, six bytes over. The é part drops three letters (six bytes), leaving
        // 61 é and a total of 192.
        QTest::newRow("the part taking most bytes gives up letters")
            << QStringList{six, QString(64, u'é'), QString(64, u'x')}
            << six + u'_' + QString(61, u'é') + u'_' + QString(64, u'x');
    }
    void testSafeNameParts()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, out);
        QCOMPARE(safeNameParts(parts), out);
    }

    // makeJobNumber pads the counter to four digits but never cuts a longer one (12345 stays
    // whole). JobBaseName joins job number, first name and surname with "_", each made safe, so
    // "../Lee" becomes ".._Lee".
    void jobNames()
    {
        ScriptRecord job;
        job.OperatorCode = QStringLiteral("VORMAK");
        job.JobCounter = 7;
        job.JobNumber = makeJobNumber(job);
        QCOMPARE(job.JobNumber, QStringLiteral("VORMAK0007"));
        job.ClientFirstName = QStringLiteral("Ann");
        job.ClientSurname = QStringLiteral("../Lee");
        QCOMPARE(JobBaseName(job), QStringLiteral("VORMAK0007_Ann_.._Lee"));
        QCOMPARE(jobBaseNameDefault(job), QStringLiteral("VORMAK0007_Default"));
        // With both scan files "None" the job takes the default base; one real scan file switches
        // it to the client-name base.
        job.LeftScanFile = job.RightScanFile = QStringLiteral("None");
        QCOMPARE(jobBaseNameForJob(job), QStringLiteral("VORMAK0007_Default"));
        job.LeftScanFile = QStringLiteral("/d/Lee_Ann_L.Wrl");
        QCOMPARE(jobBaseNameForJob(job), JobBaseName(job));
        // A Rigid job's files take an "R_" prefix. The sketch path is the current folder, "/",
        // that stem and ".Jpg".
        QCOMPARE(jobFileStem(QStringLiteral("X"), JobKind::Rigid), QStringLiteral("R_X"));
        job.CurrentFolder = QStringLiteral("/d");
        QCOMPARE(jobSketchPath(job, JobKind::Rigid), QStringLiteral("/d/R_VORMAK0007_Ann_.._Lee.Jpg"));
        job.JobCounter = 12345;
        QCOMPARE(makeJobNumber(job), QStringLiteral("VORMAK12345"));

        // A job number read from a record names files as safely as a client
        // name; the record itself keeps it as typed.
        job.JobNumber = QStringLiteral("../x");
        QCOMPARE(JobBaseName(job), QStringLiteral(".._x_Ann_.._Lee"));
        QCOMPARE(jobBaseNameDefault(job), QStringLiteral(".._x_Default"));
        QCOMPARE(job.JobNumber, QStringLiteral("../x"));
        job.JobNumber = QStringLiteral("..");
        // ".." alone becomes "_", so joining with "_Default" gives two underscores.
        QCOMPARE(jobBaseNameDefault(job), QStringLiteral("__Default"));

        // Every digit of a long number names the job's files: cut, the next
        // job's files would have the same names.
        job.JobNumber = QStringLiteral("VORMAK") + QStringLiteral("1234567890").repeated(7);
        QCOMPARE(JobBaseName(job), job.JobNumber + QStringLiteral("_Ann_.._Lee"));
        QCOMPARE(jobBaseNameDefault(job), job.JobNumber + QStringLiteral("_Default"));
        // Placeholder sketch paths carry no kind prefix for Soft and use literal FirstName and
        // Surname fields.
        QCOMPARE(placeholderSketchPath(job, JobKind::Soft),
                 QStringLiteral("/d/") + job.JobNumber + QStringLiteral("_FirstName_Surname.Jpg"));
    }

    // Names of any length from a record still make files the system accepts.
    void longNamesMakeFiles_data()
    {
        QTest::addColumn<QChar>("letter");
        QTest::newRow("ASCII") << QChar(u'a');
        QTest::newRow("two-byte") << QChar(u'é');
        QTest::newRow("three-byte") << QChar(0x20AC);
    }
    // However long the job number and names are, the finished name, prefix and ".Zip" suffix
    // included, must stay under 255 UTF-8 bytes. Opening it in a fresh folder shows the system
    // accepts it.
    void longNamesMakeFiles()
    {
        QFETCH(QChar, letter);
        ScriptRecord job;
        job.JobNumber = QString(300, letter);
        job.ClientFirstName = QString(100000, letter);
        job.ClientSurname = QString(100000, letter);
        const QString name = jobFileStem(JobBaseName(job), JobKind::Rigid) + QStringLiteral("_Priority.Zip");
        QVERIFY(name.toUtf8().size() < 255);
        QTemporaryDir dir;
        QFile file(dir.filePath(name));
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    }

    // Messages break lines with CR LF, and name files where they are here.
    void messageTexts()
    {
        // "Error: " is added only when the text does not already begin with it.
        QCOMPARE(errorMessage(QStringLiteral("Cannot write x")), QStringLiteral("Error: Cannot write x"));
        QCOMPARE(errorMessage(QStringLiteral("Error: Cannot write x")), QStringLiteral("Error: Cannot write x"));
        // "Errors found" starts with "Error" but not with "Error: ", so it still gets the prefix.
        QCOMPARE(errorMessage(QStringLiteral("Errors found")), QStringLiteral("Error: Errors found"));
        // Lines are joined with CR LF, and an empty entry yields a blank line. A single line gets
        // no break.
        QCOMPARE(messageLines({QStringLiteral("We Cannot Start Veltrane..."), QString(),
                               QStringLiteral("It is Already Running.")}),
                 QStringLiteral("We Cannot Start Veltrane...\r\n\r\nIt is Already Running."));
        QCOMPARE(messageLines({QStringLiteral("One line")}), QStringLiteral("One line"));
        TestHome home;
        const QString table = home.root() + QStringLiteral("/Solvane.Tbl");
        // messagePath shows the local path with native separators, unlike the record form.
        QCOMPARE(messagePath(table), QDir::toNativeSeparators(table));
        QVERIFY(messagePath(table) != recordPath(table));
    }

    // recordPath rewrites a path under the home root into the record's "C:\3DEriruvu\..." form
    // with backslashes; other paths and "None" pass through. fromRecordPath matches that prefix
    // ignoring case and maps it back, so the round trip gives the original path.
    void recordPaths()
    {
        TestHome home;
        const QString root = home.root();
        QCOMPARE(recordPath(root + QStringLiteral("/Data/Ann/a.Wrl")),
                 QStringLiteral("C:\\3DEriruvu\\Data\\Ann\\a.Wrl"));
        QCOMPARE(recordPath(QStringLiteral("/elsewhere/a.Wrl")), QStringLiteral("/elsewhere/a.Wrl"));
        QCOMPARE(recordPath(QStringLiteral("None")), QStringLiteral("None"));
        // root + "x/a" has no separator after the root, so it names a sibling folder and is left
        // alone.
        QCOMPARE(recordPath(root + QStringLiteral("x/a")),
                 root + QStringLiteral("x/a")); // a sibling folder is not under root
        QCOMPARE(fromRecordPath(QStringLiteral("c:\\3deriruvu\\Data\\Ann\\a.Wrl")),
                 root + QStringLiteral("/Data/Ann/a.Wrl"));
        QCOMPARE(fromRecordPath(QStringLiteral("D:\\x\\a.Wrl")), QStringLiteral("D:\\x\\a.Wrl"));
        const QString p = root + QStringLiteral("/Jobs/b.Zip");
        QCOMPARE(fromRecordPath(recordPath(p)), p);
    }

    void absentAndRelative_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("absent");
        QTest::addColumn<bool>("relative");
        // A path is absent when it is empty, "None" in any case, or a path whose file name is
        // None. "Giannone" and "none_clinic" show the match is on the whole name, not a substring.
        QTest::newRow("empty") << "" << true << true;
        QTest::newRow("None") << "None" << true << true;
        QTest::newRow("NONE") << "NONE" << true << true;
        QTest::newRow("folder then None") << "C:\\x\\None" << true << false;
        QTest::newRow("Giannone keeps her files") << "/d/Giannone_Ann_L.Lcf" << false << false;
        QTest::newRow("folder named none") << "/data/none_clinic/a.Lcf" << false << false;
        // Only a bare name or an absent path counts as relative; a drive letter or the root folder
        // name in the path makes it absolute.
        QTest::newRow("bare name") << "a.Lcf" << false << true;
        QTest::newRow("windows drive") << "C:\\a.Lcf" << false << false;
        QTest::newRow("root marker") << "x\\3DEriruvu\\a.Lcf" << false << false;
    }
    void absentAndRelative()
    {
        QFETCH(QString, path);
        QFETCH(bool, absent);
        QFETCH(bool, relative);
        QCOMPARE(isAbsentPath(path), absent);
        QCOMPARE(isRelativePath(path), relative);
    }

    // The lookup finds the spelling on disk ignoring case, with brackets taken literally, and a
    // missing name gives an empty string. hasExtension looks only at the last suffix, ignoring
    // case, so a folder named STL does not match.
    void caseInsensitiveResolver()
    {
        TestHome home;
        home.write(QStringLiteral("Data/Lee_Ann_L[vrml].JPG"), "x");
        const QString folder = home.path(QStringLiteral("Data"));
        QCOMPARE(resolvePathNocase(folder, QStringLiteral("Lee_Ann_L[VRML].Jpg")),
                 folder + QStringLiteral("/Lee_Ann_L[vrml].JPG"));
        QCOMPARE(resolveFileNocase(folder + QStringLiteral("/LEE_ANN_L[VRML].JPG")),
                 folder + QStringLiteral("/Lee_Ann_L[vrml].JPG"));
        QVERIFY(resolvePathNocase(folder, QStringLiteral("missing.jpg")).isEmpty());
        QVERIFY(hasExtension(QStringLiteral("/a/b.sTl"), QStringLiteral("stl")));
        QVERIFY(!hasExtension(QStringLiteral("/STL/b.Wrl"), QStringLiteral("stl")));
    }
};

// No GUI is needed. The moc include supplies the Q_OBJECT code for a class defined in this file.
QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_helpers.moc"
