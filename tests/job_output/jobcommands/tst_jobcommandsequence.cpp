// The job commands both prescription windows share, run on a stand-in of
// the window for a soft and for a rigid job alike: what the kinds share is
// tested once, with the kind a column of each table.
#include "jobonhost.h"
#include "rigidjobcommands.h"
#include "softjobcommands.h"

#include "footviewinterface.h"
#include "modalanswer.h"
#include "packedmodels.h"
#include "pdfwords.h"
#include "samplefoot.h"
#include "scriptform1.h"
#include "standin.h"

#include "rigidgrid.h"
#include "shellhelpers.h"

#include <QDir>
#include <QtTest>

Q_DECLARE_METATYPE(JobKind)

namespace {

using fixture::put;
using fixture::slurp;

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Ann Lee's job (AB0041) of either kind in the data folder, the foot views
// there to write a model.
struct JobOfKind : JobOnHost
{
    explicit JobOfKind(JobKind jobKind)
        : JobOnHost(jobKind == JobKind::Soft ? softJobCommandKind() : rigidJobCommandKind(), QStringLiteral("Data"), 41)
    {
        registerSoftWindows(); // the soft order confirmation
        registerFootViews();
        if (kind == JobKind::Rigid)
            Set_Default(currentJob());
    }
};

void addKindColumn()
{
    QTest::addColumn<JobKind>("kind");
}

} // namespace

class TestJobCommandSequence : public QObject
{
    Q_OBJECT

private slots:
    void aCounterThatCannotBeSavedSendsNothing_data();
    void aCounterThatCannotBeSavedSendsNothing();
    void theModelNamedIsTheModelPacked_data();
    void theModelNamedIsTheModelPacked();
    void nextJobCountsInMemoryOnly_data();
    void nextJobCountsInMemoryOnly();
    void eachFootsScanPositionSignInItsColumn();
};

void TestJobCommandSequence::aCounterThatCannotBeSavedSendsNothing_data()
{
    addKindColumn();
    QTest::newRow("soft") << JobKind::Soft;
    QTest::newRow("rigid") << JobKind::Rigid;
}

// A number must never be used twice: when the advanced counter cannot be
// written, the archive stays and nothing is sent or deleted.
void TestJobCommandSequence::aCounterThatCannotBeSavedSendsNothing()
{
    QFETCH(JobKind, kind);
    JobOfKind fx(kind);
    QVERIFY(!Standin::install(fx.home.root(), QStringLiteral("ZIDodur")).isEmpty());
    Standin::configure(fx.log);
    QFile::remove(fx.config());
    QVERIFY(QDir().mkpath(fx.config())); // a folder where the file should be
    ModalAnswer accept(fx.confirmation(), "Command2");
    fx.prompter->answers << Prompter::Answer::Yes << Prompter::Answer::Yes;
    // The laboratory's archive carries no "R_".
    const QString archive = fx.home.path(QStringLiteral("Jobs/AB0041_Ann_Lee.Zip"));
    Set_Status(QStringLiteral("Ready"));

    fx.press([&] { fx.commands.submitJob(fx.host, currentJob()); });

    QCOMPARE(accept.shown, 1);
    // Not the archive check's last words: the command failed.
    QCOMPARE(lastStatus(), QStringLiteral("Ready"));
    QCOMPARE(fx.prompter->calls.size(), 1);
    QCOMPARE(fx.prompter->calls.first().title, QStringLiteral("Error"));
    const QString text = fx.prompter->calls.first().text;
    QVERIFY2(text.startsWith(QStringLiteral("Error: The Job Counter Could Not Be Saved.\r\n\r\n")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("Nothing was sent. The job archive stays in ")
                           + QDir::toNativeSeparators(archive)),
             qPrintable(text));
    // Nothing left the clinic, and the job stands as it was, to be sent once
    // the file is mended.
    QVERIFY(QFileInfo::exists(archive));
    QTRY_VERIFY(Standin::runningFrom(fx.home.root()).isEmpty());
    QVERIFY(Standin::readLog(fx.log).isEmpty());
    QCOMPARE(currentJob().JobCounter, 41);
    QVERIFY(QFileInfo::exists(currentJob().LeftScanFile));
    QVERIFY(QFileInfo::exists(fx.work + QStringLiteral("/Lee_Ann_L.Wrl")));
    QVERIFY(fx.shell.calls.isEmpty());
    QVERIFY(!fx.host.calls.contains(QStringLiteral("closeWindow")));

    // A second job in a row with the counter still unsaved: nothing sent either.
    fx.prompter->calls.clear();
    fx.host.firstNameBox = QStringLiteral("Bob");
    fx.press([&] { fx.commands.submitJob(fx.host, currentJob()); });
    QCOMPARE(accept.shown, 2);
    QVERIFY(fx.prompter->messages().value(0).startsWith(QStringLiteral("Error: The Job Counter Could Not Be Saved.")));
    QVERIFY(QFileInfo::exists(fx.home.path(QStringLiteral("Jobs/AB0041_Bob_Lee.Zip"))));
    QTRY_VERIFY(Standin::runningFrom(fx.home.root()).isEmpty());
    QVERIFY(Standin::readLog(fx.log).isEmpty());
    QVERIFY(!fx.host.calls.contains(QStringLiteral("closeWindow")));
}

void TestJobCommandSequence::theModelNamedIsTheModelPacked_data()
{
    addKindColumn();
    QTest::addColumn<QString>("view"); // the left foot's view: "none" (not open), "model" or "empty"
    QTest::addColumn<QString>("model"); // the left model's path in the work folder
    QTest::addColumn<int>("modelBytes"); // the size of the file there; -1: no file
    QTest::addColumn<QString>("told"); // the left model the job names and packs
    for (JobKind kind : {JobKind::Soft, JobKind::Rigid}) {
        const QString k = kind == JobKind::Soft ? QStringLiteral("soft, ") : QStringLiteral("rigid, ");
        // The view writes the model still to be written, under "Lcf" for "Glm".
        QTest::newRow(qPrintable(k + "the view holds it")) << kind << "model"
                                                           << "Glm/Lee_Ann_L.Glm" << -1 << "Lee_Ann_L.Lcf";
        // The scans chosen with "..." and no 3D view opened.
        QTest::newRow(qPrintable(k + "no view")) << kind << "none"
                                                 << "Glm/Lee_Ann_L.Glm" << -1 << "None";
        QTest::newRow(qPrintable(k + "an empty view")) << kind << "empty"
                                                       << "Glm/Lee_Ann_L.Glm" << -1 << "None";
        QTest::newRow(qPrintable(k + "a model file of 150 bytes, no view"))
            << kind << "none"
            << "Lee_Ann_L.Lcf" << 150 << "Lee_Ann_L.Lcf";
        QTest::newRow(qPrintable(k + "no model file, no view")) << kind << "none"
                                                                << "Lee_Ann_L.Lcf" << -1 << "None";
        QTest::newRow(qPrintable(k + "a model file under 100 bytes, no view")) << kind << "none"
                                                                               << "Lee_Ann_L.Lcf" << 99 << "None";
        QTest::newRow(qPrintable(k + "a model file under 100 bytes beside a view")) << kind << "model"
                                                                                    << "Lee_Ann_L.Lcf" << 99 << "None";
    }
}

// The record, page 2 of the main document and the archive agree on each
// foot's model: a model that is not packed is named by none of them.
void TestJobCommandSequence::theModelNamedIsTheModelPacked()
{
    QFETCH(JobKind, kind);
    QFETCH(QString, view);
    QFETCH(QString, model);
    QFETCH(int, modelBytes);
    QFETCH(QString, told);
    JobOfKind fx(kind);
    QFile::remove(currentJob().LeftLcfFile);
    QDir().mkpath(fx.work + QStringLiteral("/Lcf"));
    currentJob().LeftLcfFile = fx.work + u'/' + model;
    if (modelBytes >= 0)
        put(currentJob().LeftLcfFile, QByteArray(modelBytes, 'L'));
    if (view == QLatin1String("model"))
        leftView().showModel(samples::makeFoot(Side::Left, 2000));
    else if (view == QLatin1String("empty"))
        leftView().showModel(mesh::Model{});
    ModalAnswer accept(fx.confirmation(), "Command2");
    Set_Status(QString());
    fx.prompter->answers << Prompter::Answer::No; // not into the companion

    fx.press([&] { fx.commands.saveJobLocally(fx.host, currentJob()); });

    QCOMPARE(accept.shown, 1);
    QCOMPARE(lastStatus(), QStringLiteral("Job Complete"));
    const QString archive = fx.home.path(QStringLiteral("Archive/") + fx.named(QStringLiteral("AB0041_Ann_Lee.Zip")));
    QVERIFY(QFileInfo::exists(archive));
    const auto toldOf = [&](const char *foot) {
        return fixture::modelToldBy(archive, fx.named(QStringLiteral("AB0041_Ann_Lee.Csv")),
                                    fx.named(QStringLiteral("AB0041_Ann_Lee.Pdf")), QLatin1String(foot));
    };
    QCOMPARE(toldOf("L"), QStringList(3, told));
    QCOMPARE(toldOf("R"), QStringList(3, QStringLiteral("Lee_Ann_R.Lcf")));
    // No model file is left behind for a foot that had none to write.
    if (view != QLatin1String("model"))
        QCOMPARE(entries(fx.work + QStringLiteral("/Lcf")), QStringList{});
}

void TestJobCommandSequence::nextJobCountsInMemoryOnly_data()
{
    addKindColumn();
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("shown");
    for (JobKind kind : {JobKind::Soft, JobKind::Rigid}) {
        const QString k = kind == JobKind::Soft ? QStringLiteral("soft, ") : QStringLiteral("rigid, ");
        QTest::newRow(qPrintable(k + "41")) << kind << 41 << "AB0042";
        QTest::newRow(qPrintable(k + "12345")) << kind << 12345 << "AB12346";
    }
}

void TestJobCommandSequence::nextJobCountsInMemoryOnly()
{
    QFETCH(JobKind, kind);
    QFETCH(int, counter);
    QFETCH(QString, shown);
    JobOfKind fx(kind);
    const QByteArray config = slurp(fx.config());
    ScriptRecord &job = currentJob();
    job.JobCounter = counter;
    job.PdfFile = fx.work + QStringLiteral("/AB0041_Ann_Lee.Pdf");

    fx.press([&] { fx.commands.nextJob(fx.host, job); });

    QCOMPARE(fx.host.jobNumberBox, shown);
    QCOMPARE(job.JobNumber, shown);
    QCOMPARE(job.JobCounter, counter + 1);
    QCOMPARE(job.PdfFile, fx.work + QStringLiteral("/AB0041_Ann_Lee.Pdf"));
    QCOMPARE(slurp(fx.config()), config);
    QVERIFY(fx.prompter->calls.isEmpty());
}

// The soft prescription prints each foot's scan position with the sign its
// window shows for that foot, in that foot's column: the laboratory turns
// the foot by it.
void TestJobCommandSequence::eachFootsScanPositionSignInItsColumn()
{
    JobOfKind fx(JobKind::Soft);
    currentJob().ScanPositionL = QStringLiteral("3");
    currentJob().ScanPositionR = QStringLiteral("4");
    const QString record = fx.work + QStringLiteral("/AB0041_Ann_Lee.Csv");
    fx.prompter->files << record;

    fx.press([&] { fx.commands.saveScript(fx.host, currentJob()); });

    QCOMPARE(fx.prompter->messages(), QStringList());
    QList<PdfWord> row;
    const QList<PdfWord> words = pdfWords(currentJob().PdfFile);
    for (const PdfWord &word : words)
        if (word.text == QLatin1String("SCAN") && word.page == 1)
            for (const PdfWord &beside : words)
                if (beside.page == 1 && qAbs(beside.yMin - word.yMin) < 2 && beside.xMin < pdfPoints(1000))
                    row << beside;
    std::sort(row.begin(), row.end(), [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
    QStringList texts;
    for (const PdfWord &word : std::as_const(row))
        texts << word.text;
    QCOMPARE(texts.join(u' '), QStringLiteral("SCAN POSITION 3 E 4 I"));
    // Each value under its foot's heading ("LEFT" at 65 mm, "RIGHT" at 85 mm;
    // the right half's items start at 115 mm).
    QVERIFY(row[2].xMin >= pdfPoints(640) && row[3].xMax < pdfPoints(840));
    QVERIFY(row[4].xMin >= pdfPoints(840));
}

QTEST_MAIN(TestJobCommandSequence)
#include "tst_jobcommandsequence.moc"
