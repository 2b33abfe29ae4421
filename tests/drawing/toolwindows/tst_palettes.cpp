/*
 * Tests the palette windows that the registry opens by name. It checks their fixed sizes and
 * button layout against the tool palette table, that each name has one instance, and what each
 * button press does. A pressed command goes to the soft or rigid pane named by EvaScriptFlag,
 * which is read at the moment of the press. A press that ran closes its palette. A press whose
 * target pane is closed shows an Info message, creates no window and leaves the palette open for
 * another try.
 */
#include "drawingtools.h"
#include "palettewindow.h"
#include "toolwindowfixture.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

class TestPalettes : public QObject
{
    Q_OBJECT

    std::unique_ptr<ToolWindowFixture> fx;

    PaletteWindow *palette(const char *name)
    {
        return qobject_cast<PaletteWindow *>(ToolWindowFixture::open(QString::fromLatin1(name)));
    }
    // settle runs first because a palette that closes is only deleted by a deferred delete.
    static bool isOpen(const char *name)
    {
        ToolWindowFixture::settle();
        return windowRegistry().isLoaded(QString::fromLatin1(name));
    }

private slots:
    void init() { fx = std::make_unique<ToolWindowFixture>(); }
    void cleanup() { fx.reset(); }

    // Minimum and maximum sizes are checked against the same size, so a palette cannot be resized.
    // The last button is Close and sits at the bottom: for Edit, Command11 at y 264 and 25 high
    // ends at 289, the window's height.
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("lastButton");
        QTest::addColumn<QRect>("lastGeometry");
        // Twips / 15: a button 25 high, the next 24 below, 32 across a gap.
        QTest::newRow("Files") << "VCfilesForm"
                               << "Files" << QSize(88, 81) << "Command3" << QRect(0, 56, 89, 25);
        QTest::newRow("Sizing") << "VCsizeForm"
                                << "Sizing" << QSize(105, 81) << "Command3" << QRect(0, 56, 105, 25);
        QTest::newRow("Edit") << "VCeditForm"
                              << "Edit" << QSize(89, 289) << "Command11" << QRect(0, 264, 89, 25);
        QTest::newRow("Draw") << "VCdrawForm"
                              << "Draw" << QSize(90, 258) << "Command10" << QRect(0, 232, 89, 25);
        QTest::newRow("View") << "VCviewForm"
                              << "View" << QSize(106, 233) << "Command9" << QRect(0, 208, 105, 25);
        QTest::newRow("Info") << "VCinfoForm"
                              << "Info" << QSize(90, 81) << "Command3" << QRect(0, 56, 89, 25);
        QTest::newRow("Utility") << "VCutilForm"
                                 << "Utility" << QSize(97, 193) << "Command7" << QRect(0, 168, 97, 25);
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QString, lastButton);
        QFETCH(QRect, lastGeometry);
        auto *w = qobject_cast<PaletteWindow *>(ToolWindowFixture::open(name));
        QVERIFY(w);
        QCOMPARE(w->objectName(), name);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->minimumSize(), size);
        QCOMPARE(w->maximumSize(), size);
        // With no minimize or maximize hint and no parent, each palette is a free top-level
        // window.
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!w->parentWidget());
        QCOMPARE(w->button(lastButton)->geometry(), lastGeometry);
        QCOMPARE(w->button(lastButton)->accessibleName(), QStringLiteral("Close"));
        // A table row lists button names, where "-" marks a gap between groups that has no button.
        // Every real button must exist, have a caption and use that caption as its accessible
        // name. Each tested name must have a row here, since the row pointer is used unchecked.
        const ToolPalette *row = findToolPalette(name);
        for (const QString &item : row->items) {
            if (item == QLatin1String("-"))
                continue;
            QPushButton *b = w->button(item);
            QVERIFY2(b, qPrintable(item));
            QCOMPARE(b->accessibleName(), b->text());
            QVERIFY(!b->text().isEmpty());
        }
        // The first button sits at the window's origin, so the layout starts at the top-left
        // corner.
        QCOMPARE(w->button(QStringLiteral("Command1"))->geometry().topLeft(), QPoint(0, 0));
    }

    // Pins the exact captions of these two palette buttons.
    void captionsDifferFromTheMenuWhereTheyDid()
    {
        QCOMPARE(palette("VCviewForm")->button(QStringLiteral("Command2"))->text(), QStringLiteral("Zoom Windows"));
        QCOMPARE(palette("VCsizeForm")->button(QStringLiteral("Command2"))->text(), QStringLiteral("Load Template"));
    }

    // A second open by the same name returns the same widget. Exactly one top-level widget carries
    // that objectName.
    void oneInstanceOfEach()
    {
        PaletteWindow *first = palette("VCdrawForm");
        QCOMPARE(palette("VCdrawForm"), first);
        const QWidgetList all = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(all.begin(), all.end(),
                               [](QWidget *w) { return w->objectName() == QLatin1String("VCdrawForm"); }),
                 1);
    }

    void buttonActsOnThePaneTheFlagNames_data()
    {
        QTest::addColumn<bool>("evaScript");
        QTest::newRow("soft") << true;
        QTest::newRow("rigid") << false;
    }
    // The Draw palette's Command2 logs 220 on the chosen pane only and closes the palette. The
    // View palette is then opened before the flag is flipped, so its press reaches the other pane,
    // which logs 103.
    void buttonActsOnThePaneTheFlagNames()
    {
        QFETCH(bool, evaScript);
        currentJob().EvaScriptFlag = evaScript;
        FakeInsolePane &chosen = evaScript ? *fx->panes.soft : *fx->panes.rigid;
        FakeInsolePane &other = evaScript ? *fx->panes.rigid : *fx->panes.soft;
        palette("VCdrawForm")->button(QStringLiteral("Command2"))->click(); // Circle
        QCOMPARE(chosen.view().commandLog(), QVector<int>{220});
        QVERIFY(other.view().commandLog().isEmpty());
        QVERIFY(!isOpen("VCdrawForm"));
        // The flag decides at each press, whatever it was when the palette opened.
        PaletteWindow *view = palette("VCviewForm");
        currentJob().EvaScriptFlag = !evaScript;
        view->button(QStringLiteral("Command3"))->click(); // Zoom In
        QCOMPARE(other.view().commandLog(), QVector<int>{103});
        QCOMPARE(chosen.view().commandLog(), QVector<int>{220});
    }

    void closedTargetIsNeitherCreatedNorTouched_data()
    {
        QTest::addColumn<bool>("evaScript");
        QTest::addColumn<QString>("message");
        QTest::newRow("soft") << true << "The \"EVA Orthotic Script File\" window is not open.";
        QTest::newRow("rigid") << false << "The \"Rigid Orthotic Script File\" window is not open.";
    }
    // Counting factories for both pane window names show that no pane window gets created. Two
    // buttons on each of two palettes give four identical messages, the first titled Info. The
    // pane that is still open gets no command and no burn, and ScaleForm2 is not opened.
    void closedTargetIsNeitherCreatedNorTouched()
    {
        QFETCH(bool, evaScript);
        QFETCH(QString, message);
        int created = 0;
        for (const char *name : {"ScriptForm1", "ScriptForm2"})
            windowRegistry().registerFactory(QString::fromLatin1(name), [&created]() -> QWidget * {
                ++created;
                return nullptr;
            });
        // The flag and the closed pane agree, so every press aims at the missing pane while the
        // other pane stays open as `open`.
        currentJob().EvaScriptFlag = evaScript;
        (evaScript ? fx->panes.soft : fx->panes.rigid).reset();
        FakeInsolePane &open = evaScript ? *fx->panes.rigid : *fx->panes.soft;
        for (const char *button : {"Command1", "Command2"}) {
            // palette() returns the same palette on each pass, because a failed press leaves it
            // open.
            palette("VCsizeForm")->button(QString::fromLatin1(button))->click();
            palette("VCfilesForm")->button(QString::fromLatin1(button))->click();
        }
        QCOMPARE(created, 0);
        QCOMPARE(fx->prompter->messages(), QStringList(4, message));
        QCOMPARE(fx->prompter->calls.first().title, QStringLiteral("Info"));
        QVERIFY(open.view().commandLog().isEmpty());
        QCOMPARE(open.burns, 0);
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("ScaleForm2")));
        // Nothing ran, so the palettes stay for another try.
        QVERIFY(isOpen("VCsizeForm"));
        QVERIFY(isOpen("VCfilesForm"));
    }

    void backgroundClickAndCloseOnlyClose_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("how");
        QTest::newRow("gap between groups") << "VCeditForm"
                                            << "background";
        QTest::newRow("Close button") << "VCutilForm"
                                      << "close";
    }
    // A click at (44,52) on Edit hits no button. Both that click and the Close button, whose name
    // comes from the table row, only close the palette: no pane command and no message.
    void backgroundClickAndCloseOnlyClose()
    {
        QFETCH(QString, name);
        QFETCH(QString, how);
        auto *w = qobject_cast<PaletteWindow *>(ToolWindowFixture::open(name));
        if (how == QLatin1String("background"))
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(44, 52)); // below "Redo", above "Scale"
        else
            w->button(findToolPalette(name)->closeButton())->click();
        ToolWindowFixture::settle();
        QVERIFY(!windowRegistry().isLoaded(name));
        QVERIFY(fx->panes.soft->view().commandLog().isEmpty());
        QVERIFY(fx->prompter->calls.isEmpty());
    }

    // With the flag false, the Files palette's Command1 burns the rigid pane once, leaves the soft
    // pane unburned and closes the palette.
    void saveBurnsThePaneAndCloses()
    {
        currentJob().EvaScriptFlag = false;
        palette("VCfilesForm")->button(QStringLiteral("Command1"))->click();
        QCOMPARE(fx->panes.rigid->burns, 1);
        QCOMPARE(fx->panes.soft->burns, 0);
        QVERIFY(!isOpen("VCfilesForm"));
    }

    // The Sizing palette's Command1 opens the pane calibration window "ScaleForm2" and closes
    // itself, sending no command to the pane.
    void setScaleOpensTheCalibrationAndCloses()
    {
        palette("VCsizeForm")->button(QStringLiteral("Command1"))->click();
        QVERIFY(windowRegistry().isLoaded(QStringLiteral("ScaleForm2")));
        QVERIFY(!isOpen("VCsizeForm"));
        QVERIFY(fx->panes.soft->view().commandLog().isEmpty());
    }

    void testLoadTemplate_data()
    {
        QTest::addColumn<QString>("foot");
        QTest::addColumn<bool>("placed");
        QTest::newRow("left foot") << "Left" << true;
        QTest::newRow("no side") << "left" << false;
    }
    // Only CurrentFoot "Left" places one entity, logs 102 and closes the palette. With lower-case
    // "left", nothing is placed, the pane shows "No Template Size Data was Found" and the palette
    // stays. So the foot name is matched case by case.
    void testLoadTemplate()
    {
        QFETCH(QString, foot);
        QFETCH(bool, placed);
        currentJob().CurrentFoot = foot;
        FakeInsolePane &pane = *fx->panes.soft;
        const int before = pane.drawing().count();
        palette("VCsizeForm")->button(QStringLiteral("Command2"))->click();
        QCOMPARE(pane.drawing().count(), before + (placed ? 1 : 0));
        QCOMPARE(pane.view().commandLog(), placed ? QVector<int>{102} : QVector<int>{});
        QCOMPARE(pane.message, placed ? QString() : QStringLiteral("No Template Size Data was Found"));
        QCOMPARE(isOpen("VCsizeForm"), !placed);
    }

    void footInfoShowsTheMessageThenCloses_data()
    {
        QTest::addColumn<bool>("paneOpen");
        QTest::newRow("pane open") << true;
        QTest::newRow("no pane: the message needs none") << false;
    }
    // The message is built from the job alone: TemplateLengthL 270 and FootLengthL 245 are printed
    // with one decimal, then the fixture's FootSizeL 9, with lines joined by CR LF. This is why it
    // works even with the soft pane closed.
    void footInfoShowsTheMessageThenCloses()
    {
        QFETCH(bool, paneOpen);
        if (!paneOpen)
            fx->panes.soft.reset();
        currentJob().TemplateLengthL = 270;
        currentJob().FootLengthL = 245;
        palette("VCinfoForm")->button(QStringLiteral("Command2"))->click();
        QCOMPARE(fx->prompter->messages(),
                 QStringList{"Template Length:   270.0 mm\r\nFoot Length:   245.0 mm\r\nFoot Size:   9"});
        QVERIFY(!isOpen("VCinfoForm"));
    }

    void textToolSetsTheHeightFromThePane()
    {
        FakeInsolePane &pane = *fx->panes.soft;
        pane.drawing().addLine(QPointF(0, 0), QPointF(0, 800));
        palette("VCdrawForm")->button(QStringLiteral("Command8"))->click();
        QCOMPARE(pane.drawing().defaultTextHeight(), 40.0);
        QCOMPARE(pane.view().commandLog(), QVector<int>{245});
    }
};

QTEST_MAIN(TestPalettes)
#include "tst_palettes.moc"
