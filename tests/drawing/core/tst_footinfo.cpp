/*
 * Checks loadTemplate and footInfo against the global job record. loadTemplate inserts the
 * opposite foot's unit outline from the home's Blocks folder onto the Insole layer and keeps
 * Insole current. It scales the outline to the size chart's length for the current foot's size,
 * and reports through the host's message when CurrentFoot names no side. footInfo shows the stored
 * lengths and size in one prompter dialog. init gives each test a fresh TestHome, a recording
 * prompter and default job sizes; installTemplates writes the install data only where a test needs
 * it.
 */
#include "drawingstate.h"
#include "errors.h"
#include "footinfo.h"
#include "installdata.h"
#include "recordinghost.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "sizechart.h"
#include "testhome.h"
#include "vecsamples.h"

#include <QtTest>

#include <memory>

class TestFootInfo : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::shared_ptr<ScriptedPrompter> ui;

    // writeMissing fills the home root with the install data, including the Blocks outlines that
    // loadTemplate reads.
    void installTemplates() { installdata::writeMissing(home->root()); }

private slots:
    void init()
    {
        home = std::make_unique<TestHome>();
        ui = ScriptedPrompter::install();
        ScriptRecord &job = currentJob();
        job = ScriptRecord();
        Set_Default_Sizes(job);
        job.Gender = QStringLiteral("Male");
        drawingState() = DrawingState();
    }

    void cleanup()
    {
        // The prompter is cleared before the home is dropped, so no later test sees this one's
        // calls.
        setPrompter(nullptr);
        home.reset();
    }

    void loadTemplateInsertsTheCrossedOutlineAtTheChartLength_data()
    {
        QTest::addColumn<QString>("foot");
        QTest::addColumn<QString>("block");
        QTest::addColumn<double>("toeX");
        // Size 9 is 270 mm on the chart, whatever the stored lengths say.
        QTest::newRow("left takes Right_Unit") << "Left"
                                               << "Right_Unit" << -0.034 * 270;
        // The outlines are crossed: each foot takes the other side's unit, and their toe points
        // mirror in x.
        QTest::newRow("right takes Left_Unit") << "Right"
                                               << "Left_Unit" << 0.034 * 270;
    }

    void loadTemplateInsertsTheCrossedOutlineAtTheChartLength()
    {
        QFETCH(QString, foot);
        QFETCH(QString, block);
        QFETCH(double, toeX);
        installTemplates();
        ScriptRecord &job = currentJob();
        job.CurrentFoot = foot;
        job.FootSizeL = QStringLiteral("9");
        // "9 (UK)" is still read as size 9, because only the leading number counts.
        job.FootSizeR = QStringLiteral("9 (UK)");
        job.TemplateLengthL = job.TemplateLengthR = 260; // not used for the outline
        RecordingHost host(DrawingHostKind::Soft);
        cad::Drawing &d = host.model;
        // Only Client exists, so loadTemplate has to create Insole itself.
        const int client = d.addLayer(QStringLiteral("Client"), 1);
        d.setCurrentLayer(client);

        QVERIFY(loadTemplate(host));

        QCOMPARE(d.count(), 1);
        const cad::Entity *insert = d.entity(d.first());
        QCOMPARE(insert->block, block);
        QCOMPARE(insert->anchor(), QPointF(0, 0));
        QCOMPARE(insert->scale, 270.0);
        QCOMPARE(d.layer(insert->layer)->name, QStringLiteral("Insole"));
        QCOMPARE(d.layer(d.currentLayer())->name, QStringLiteral("Insole")); // stays current
        // The redraw comes before command 102.
        QCOMPARE(host.log, (QStringList{"redraw", "command 102"}));
        // The outline runs from the heel at the origin to the toe at 270 mm.
        const QRectF box = d.extents();
        QVERIFY(qAbs(box.top()) < 1e-9);
        QCOMPARE(box.bottom(), 270.0);
        // Exploding the insert gives its outline. Point 54 of its 110 is the toe, at x = ±0.034 x
        // 270 = ±9.18 and y = 270.
        const cad::Entity exploded = *d.entity(d.explode(d.first()).first());
        QCOMPARE(exploded.points.size(), 110);
        QVERIFY(qAbs(exploded.points[54].x() - toeX) < 1e-9);
        QCOMPARE(exploded.points[54].y(), 270.0);
    }

    void loadTemplateTwiceInsertsTwoOutlines()
    {
        installTemplates();
        currentJob().CurrentFoot = QStringLiteral("Left");
        currentJob().FootSizeL = QStringLiteral("abc"); // no number: size 0, the chart's first row
        RecordingHost host(DrawingHostKind::Graphic);
        QVERIFY(loadTemplate(host));
        QVERIFY(loadTemplate(host));
        QCOMPARE(host.model.count(), 2);
        // The chart's first row is 100 mm, so each insert has scale 100.
        QCOMPARE(host.model.entity(host.model.first())->scale, 100.0);
        QCOMPARE(host.commands, (QVector<int>{102, 102}));
    }

    void loadTemplateWithoutASideSaysSo_data()
    {
        QTest::addColumn<QString>("foot");
        // Sides match exactly, so lower case, empty and BOTH all find no template.
        QTest::newRow("lower case") << "left";
        QTest::newRow("empty") << "";
        QTest::newRow("both") << "BOTH";
    }

    void loadTemplateWithoutASideSaysSo()
    {
        QFETCH(QString, foot);
        installTemplates();
        currentJob().CurrentFoot = foot;
        RecordingHost host(DrawingHostKind::Rigid);
        QVERIFY(!loadTemplate(host));
        QCOMPARE(host.message, QStringLiteral("No Template Size Data was Found"));
        QCOMPARE(host.model.count(), 0);
        QVERIFY(host.commands.isEmpty());
        // This failure is reported only through the host message, never a prompter dialog.
        QVERIFY(ui->calls.isEmpty());
    }

    void aMissingOutlineIsReportedAndInsertsNothing()
    {
        // Nothing is installed yet, so Blocks/Left_Unit.Vec is absent and the error must name it.
        currentJob().CurrentFoot = QStringLiteral("Right");
        currentJob().FootSizeR = QStringLiteral("9");
        RecordingHost host(DrawingHostKind::Soft);
        try {
            loadTemplate(host);
            QFAIL("a missing outline was inserted");
        } catch (const SolvaneError &e) {
            QVERIFY2(e.description().contains(home->path(QStringLiteral("Blocks/Left_Unit.Vec"))),
                     qPrintable(e.description()));
        }
        QCOMPARE(host.model.count(), 0);
        QVERIFY(host.commands.isEmpty());

        // Found whatever the case of the installed names.
        installTemplates();
        // After renaming to upper case the outline is still found, because names match whatever
        // their case.
        QVERIFY(QFile::rename(home->path(QStringLiteral("Blocks/Left_Unit.Vec")),
                              home->path(QStringLiteral("Blocks/LEFT_UNIT.VEC"))));
        QVERIFY(loadTemplate(host));
        QCOMPARE(host.model.count(), 1);
    }

    void anOutlinePastTheLimitIsRefusedNamingItsFile()
    {
        // 14 inserts of 69905 entities each: one template fits, a second
        // would take the drawing past the limit.
        home->write(QStringLiteral("Blocks/Left_Unit.Vec"), vecsamples::nestedInserts(14, 4));
        // 14 x 69905 = 978670 entities fit under 1000000, and a second outline would make 1957340.
        currentJob().CurrentFoot = QStringLiteral("Right");
        currentJob().FootSizeR = QStringLiteral("9");
        RecordingHost host(DrawingHostKind::Soft);
        QVERIFY(loadTemplate(host));
        QCOMPARE(host.model.count(), 1);
        try {
            loadTemplate(host);
            QFAIL("a second outline was inserted");
        } catch (const SolvaneError &e) {
            QVERIFY2(e.description().contains(home->path(QStringLiteral("Blocks/Left_Unit.Vec"))),
                     qPrintable(e.description()));
            QVERIFY2(e.description().contains(QStringLiteral("more than 1000000 entities")),
                     qPrintable(e.description()));
        }
        // The refused second outline leaves the one already inserted.
        QCOMPARE(host.model.count(), 1);
    }

    void footInfoShowsTheStoredLengths_data()
    {
        QTest::addColumn<QString>("foot");
        QTest::addColumn<QString>("text");
        // Each length has one decimal after three spaces, the lines are joined by CRLF, and the
        // size is shown as stored.
        QTest::newRow("left") << "Left"
                              << "Template Length:   270.0 mm\r\nFoot Length:   245.0 mm\r\nFoot Size:   9";
        QTest::newRow("right") << "Right"
                               << "Template Length:   233.5 mm\r\nFoot Length:   208.5 mm\r\nFoot Size:   4.5 wide";
    }

    void footInfoShowsTheStoredLengths()
    {
        QFETCH(QString, foot);
        QFETCH(QString, text);
        ScriptRecord &job = currentJob();
        job.CurrentFoot = foot;
        job.TemplateLengthL = 270;
        job.FootLengthL = 245;
        job.FootSizeL = QStringLiteral("9");
        job.TemplateLengthR = 233.45;
        job.FootLengthR = 208.45;
        // 233.45 and 208.45 are shown as 233.5 and 208.5.
        job.FootSizeR = QStringLiteral("4.5 wide");
        footInfo();
        QCOMPARE(ui->calls.size(), 1);
        const ScriptedPrompter::Call &call = ui->calls.first();
        QCOMPARE(call.text, text);
        QCOMPARE(call.title, QStringLiteral("Solvane"));
        QCOMPARE(call.icon, Prompter::Icon::None);
        QCOMPARE(call.buttons, Prompter::Buttons::Ok);
    }

    void footInfoWithoutASideShowsNothing()
    {
        // Lower-case "right" names no side, so no dialog is shown.
        currentJob().CurrentFoot = QStringLiteral("right");
        footInfo();
        QVERIFY(ui->calls.isEmpty());
    }
};

// QTEST_MAIN builds a full QApplication, unlike the GUI-less mains of the other suites.
QTEST_MAIN(TestFootInfo)
#include "tst_footinfo.moc"
