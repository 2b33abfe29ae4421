// The frame both prescription windows share, built from each window's
// layout: the "Job Data" controls in their order with their fixed names,
// and where "Next Job" and "Graphic Image" stand.
#include "prescriptionform.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace {

// The named controls of `page` in the order they were put on it.
QStringList controlNames(const QWidget *page)
{
    // The pattern takes an optional "r" prefix, one of the four control kinds, digits and an
    // optional "_0" or "_1" suffix. So "rText3_1" and "Command28" are kept, while children with no
    // name or any other name are left out.
    static const QRegularExpression fixedName(QStringLiteral("^r?(Text|Combo|Check|Command)[0-9]+(_[01])?$"));
    QStringList names;
    // findChildren searches the whole subtree, not just direct children, and the expected lists
    // are compared in the order it returns. Changing the order in which a layout creates its
    // controls therefore changes the list a row must give.
    for (const QWidget *w : page->findChildren<QWidget *>())
        if (fixedName.match(w->objectName()).hasMatch())
            names << w->objectName();
    return names;
}

} // namespace

class TestPrescriptionForm : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives one window kind with five expectations: its Job Data control names in order,
    // the caption of Command7, its tab titles, and whether "Next Job" sits on the Job Data page.
    void jobDataControls_data()
    {
        QTest::addColumn<JobKind>("kind");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("command7");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<bool>("nextJobOnJobData");

        QTest::newRow("soft") << JobKind::Soft
                              << QStringList{"Text38",   "Text49",    "Text1",   "Text5",     "Combo2",   "Combo3",
                                             "Text48",   "Text29",    "Check1",  "Check2",    "Check3",   "Text2",
                                             "Text3_0",  "Command28", "Text3_1", "Command29", "Text37_0", "Text37_1",
                                             "Text44",   "Text43",    "Combo8",  "Text41_0",  "Text41_1", "Text42_0",
                                             "Text42_1", "Text15",    "Text27",  "Command21"}
                              << "Write JSON File" << QStringList{"Job Data", "Foot Data", "Orthotic Data", "Graphics"}
                              << false;
        // The rigid names keep the "r" prefix except for Command4 and Command21. Command4 is in
        // this list because its "Next Job" button lives on Job Data. The soft list does not have
        // it.
        QTest::newRow("rigid") << JobKind::Rigid
                               << QStringList{"rText38",   "rText49",   "rText1",    "rText5",   "rText48",
                                              "rText2",    "rCombo2",   "rCombo3",   "rText29",  "rCheck1",
                                              "rCheck2",   "rCheck3",   "rText3_0",  "rText3_1", "rText37_0",
                                              "rText37_1", "rText44",   "rText43",   "rCombo8",  "rText41_0",
                                              "rText41_1", "rText42_0", "rText42_1", "Command4", "Command21"}
                               << "Upload to Database" << QStringList{"Job Data", "Foot Data", "Graphics"} << true;
    }

    void jobDataControls()
    {
        QFETCH(JobKind, kind);
        QFETCH(QStringList, names);
        QFETCH(QString, command7);
        QFETCH(QStringList, tabs);
        QFETCH(bool, nextJobOnJobData);

        QWidget form;
        PrescriptionForm::WindowUi ui;
        // This stays at -1 unless setupFrame runs the callback, so a callback that never fires
        // fails the tab-count comparison below.
        int ownTabs = -1;
        // The callback receives the pages the window adds itself, and only their count is kept.
        ui.setupFrame(&form, PrescriptionForm::windowLayout(kind),
                      [&](const std::vector<QWidget *> &pages) { ownTabs = int(pages.size()); });

        QStringList tabNames;
        for (int i = 0; i < ui.tabs->count(); ++i)
            tabNames << ui.tabs->tabText(i);
        QCOMPARE(tabNames, tabs);
        // Two tabs are not among the window's own pages: soft has 4 tabs and 2 own pages, rigid
        // has 3 tabs and 1 own page.
        QCOMPARE(ownTabs, tabs.size() - 2);
        // After setup the second tab, "Foot Data" in both rows, is the selected one.
        QCOMPARE(ui.tabs->currentIndex(), 1);

        QCOMPARE(controlNames(ui.tabs->widget(0)), names);
        QCOMPARE(ui.buttons.command7->objectName(), QStringLiteral("Command7"));
        QCOMPARE(ui.buttons.command7->text(), command7);

        // "Next Job" is one button, on "Job Data" and shown, or hidden in
        // the button row; "Graphic Image" is shown only beside it.
        QPushButton *nextJob = ui.nextJob();
        QVERIFY(nextJob);
        QCOMPARE(nextJob->objectName(), QStringLiteral("Command4"));
        // isAncestorOf checks every level below the page, so a button nested inside a group box on
        // Job Data still counts as on it.
        QCOMPARE(ui.tabs->widget(0)->isAncestorOf(nextJob), nextJobOnJobData);
        // Counting by name across the whole form shows there is exactly one Command4, with no
        // second copy in the button row.
        QCOMPARE(form.findChildren<QPushButton *>(QStringLiteral("Command4")).size(), 1);
        // The form is never shown, so isVisible would be false for every widget. isHidden reads
        // only the widget's own hidden flag.
        QCOMPARE(!nextJob->isHidden(), nextJobOnJobData);
        QCOMPARE(!ui.jobData.graphicImage->isHidden(), nextJobOnJobData);
    }
};

QTEST_MAIN(TestPrescriptionForm)
#include "tst_prescriptionform.moc"
