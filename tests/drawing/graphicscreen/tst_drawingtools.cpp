/*
 * Checks the table of drawing tools against the drawing engine by looking up each menu item and
 * palette button, running it on a fresh DrawingView and comparing the command numbers the view
 * logs with the expected list. Other slots check that only the two layer tools run 912, and that
 * every command step is a number CommandEngine knows. They also check that some menu items run no
 * command, that the text tools derive the default text height from the drawing's extent, and that
 * Unselect All empties the selection without logging a number.
 */
#include "canceldialogs.h"
#include "commandengine.h"
#include "drawingstate.h"
#include "drawingtools.h"
#include "drawingview.h"
#include "scriptedprompter.h"

#include <QtTest>

// Every menu item and palette button against the numbers it runs.
class TestDrawingTools : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so each starts with ScriptedPrompter installed.
    void init() { ScriptedPrompter::install(); }

    void numbersRun_data()
    {
        // Holds "menu" for a menu item, or the palette's form name such as "VCeditForm";
        // numbersRun uses it to choose between findMenuTool and findPaletteTool and between the
        // two ToolPlace values.
        QTest::addColumn<QString>("place"); // "menu" or the palette
        QTest::addColumn<QString>("item"); // menu item, or palette button
        QTest::addColumn<QVector<int>>("numbers");
        using V = QVector<int>;
        // Each row names one tool twice, by its menu item and by its palette and button, and both
        // must log the same numbers; an empty list, as for mnuAll, means the tool logs no number.
        const struct
        {
            const char *menu, *palette, *button;
            V numbers;
        } rows[] = {
            {"mnuUndo", "VCeditForm", "Command1", {301}},
            {"mnuRedo", "VCeditForm", "Command2", {302}},
            {"mnuScale", "VCeditForm", "Command3", {315}},
            {"mnuMove", "VCeditForm", "Command4", {313}},
            {"mnuCopy", "VCeditForm", "Command5", {312}},
            {"mnuRotate", "VCeditForm", "Command6", {314}},
            {"mnuMirror", "VCeditForm", "Command7", {316}},
            {"mnuErase", "VCeditForm", "Command8", {311}},
            {"mnuExplode", "VCeditForm", "Command9", {317}},
            {"mnuRaster", "VCeditForm", "Command10", {255}},
            {"mnuLine", "VCdrawForm", "Command1", {205}},
            {"mnuEllipse", "VCdrawForm", "Command3", {211}},
            {"mnuRect", "VCdrawForm", "Command4", {212}},
            {"mnuPolyline", "VCdrawForm", "Command5", {209}},
            {"mnuSpline", "VCdrawForm", "Command6", {242}},
            {"mnuMtext", "VCdrawForm", "Command7", {249}},
            {"mnuText", "VCdrawForm", "Command8", {245}},
            {"mnuLeader", "VCdrawForm", "Command9", {247}},
            {"mnuZoomE", "VCviewForm", "Command1", {102}},
            {"mnuZoomW", "VCviewForm", "Command2", {106}},
            {"mnuZoomI", "VCviewForm", "Command3", {103}},
            {"mnuZoomO", "VCviewForm", "Command4", {104}},
            {"mnuZoomP", "VCviewForm", "Command5", {105}},
            {"mnuPan", "VCviewForm", "Command6", {111}},
            {"mnuLayers1", "VCviewForm", "Command7", {802, 912}},
            {"mnuLayers2", "VCviewForm", "Command8", {801, 912}},
            {"mnuMeasure", "VCinfoForm", "Command1", {952}},
            {"mnuProp", "VCutilForm", "Command1", {306}},
            {"mnuSelect1", "VCutilForm", "Command2", {501}},
            {"mnuSelect2", "VCutilForm", "Command3", {502}},
            {"mnuAll", "VCutilForm", "Command4", {}},
            {"mnuPolar", "VCutilForm", "Command5", {427}},
            {"mnuTextStyle", "VCutilForm", "Command6", {806}},
            {"mnuPrint", "VCfilesForm", "Command2", {901}},
        };
        // Each table row becomes two test rows: "mnuUndo" with place "menu", and "VCeditForm
        // Command1" with place "VCeditForm", both expecting {301}.
        for (const auto &row : rows) {
            QTest::addRow("%s", row.menu) << "menu" << row.menu << row.numbers;
            QTest::addRow("%s %s", row.palette, row.button) << row.palette << row.button << row.numbers;
        }
        // The two circle commands.
        QTest::newRow("mnuCircle") << "menu"
                                   << "mnuCircle" << V{221};
        // The circle's menu item and palette button log different numbers, 221 and 220, so its two
        // rows are added apart from the shared table.
        QTest::newRow("VCdrawForm Command2") << "VCdrawForm"
                                             << "Command2" << V{220};
    }
    void numbersRun()
    {
        QFETCH(QString, place);
        QFETCH(QString, item);
        QFETCH(QVector<int>, numbers);
        const bool menu = place == QLatin1String("menu");
        const DrawingTool *tool = menu ? findMenuTool(item) : findPaletteTool(place, item);
        QVERIFY(tool);
        cad::DrawingView view;
        // Dialog commands would open dialogs: answer them with cancels.
        view.setDialogs(std::make_shared<CancelDialogs>());
        // The view is new, so its log holds only the numbers this one tool ran, in the order it
        // ran them.
        QVERIFY(runTool(*tool, menu ? ToolPlace::Menu : ToolPlace::Palette, view));
        QCOMPARE(view.commandLog(), numbers);
    }

    void onlyTheLayerToolsRun912()
    {
        // A tool counts as running 912 if any of its menu steps is a Command step with that
        // number; the tools named "Layers" and "Layer Order" must, and every other tool must not.
        for (const DrawingTool &tool : drawingTools()) {
            bool runs912 = false;
            for (const ToolStep &step : tool.steps)
                runs912 = runs912 || (step.kind == ToolStep::Command && step.number == 912);
            QCOMPARE(runs912, tool.tool == QLatin1String("Layers") || tool.tool == QLatin1String("Layer Order"));
        }
    }

    // A number the drawing engine does not run would only say "Unknown
    // command" in the prompt line: every number a menu item or a palette
    // button runs is one of the engine's commands.
    void everyNumberIsACommand()
    {
        // Both step lists of each tool are checked, and a failure message names the tool and the
        // number, such as "Layers: 912".
        for (const DrawingTool &tool : drawingTools())
            for (const QVector<ToolStep> &steps : {tool.steps, tool.paletteSteps})
                for (const ToolStep &step : steps)
                    if (step.kind == ToolStep::Command)
                        QVERIFY2(cad::CommandEngine::knows(step.number),
                                 qPrintable(tool.tool + QStringLiteral(": %1").arg(step.number)));
    }

    // The palette caption "Zoom Windows" and the menu caption "Zoom Window" of the same tool are
    // pinned as they stand.
    void captionsAndWindowTools()
    {
        QCOMPARE(findPaletteTool(QStringLiteral("VCviewForm"), QStringLiteral("Command2"))->buttonCaption,
                 QStringLiteral("Zoom Windows"));
        QCOMPARE(findMenuTool(QStringLiteral("mnuZoomW"))->menuCaption, QStringLiteral("Zoom Window"));
        cad::DrawingView view;
        // For each of these menu items runTool must return false, and across all eight the shared
        // view must still log no number; afterwards any menu bar entry containing '-' is taken as
        // a separator and skipped, and every other must be found by findTool.
        for (const char *item :
             {"mnuSaveJPG", "mnuOpen", "mnuSave", "mnuSetscale", "mnuSize", "mnuFoot", "mnuFeatures", "mnuQuit"}) {
            const DrawingTool *tool = findMenuTool(QString::fromLatin1(item));
            QVERIFY2(tool, item);
            QVERIFY(!runTool(*tool, ToolPlace::Menu, view));
        }
        QVERIFY(view.commandLog().isEmpty());
        // Every item of the menu bar is a tool of the table.
        for (const ToolMenu &menu : graphicScreenMenus())
            for (const QString &entry : menu.items)
                QVERIFY2(entry.contains(u'-') || findTool(entry), qPrintable(entry));
    }

    // Each row gives the tool, whether the drawing is left empty, and the default text height
    // expected after the tool runs.
    void textHeightIsATwentiethOfTheDrawing_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<double>("height");
        // The line reaches y = 800, and 800 / 20 = 40.
        QTest::newRow("Text, 0 to 800") << "Text" << false << 40.0;
        QTest::newRow("MultiText, 0 to 800") << "MultiText" << false << 40.0;
        // An empty drawing keeps the height it had.
        QTest::newRow("Text, empty drawing") << "Text" << true << 3.5;
    }
    void textHeightIsATwentiethOfTheDrawing()
    {
        QFETCH(QString, tool);
        QFETCH(bool, empty);
        QFETCH(double, height);
        cad::DrawingView view;
        // Set first so the empty-drawing row can show the height left as it was.
        view.drawing().setDefaultTextHeight(3.5);
        if (!empty)
            view.drawing().addLine({0, 0}, {100, 800});
        QVERIFY(runTool(*findTool(tool), ToolPlace::Menu, view));
        QCOMPARE(view.drawing().defaultTextHeight(), height);
        // The run also records the drawing's top, 800 here, in the shared drawingState.
        if (!empty)
            QCOMPARE(drawingState().DrawingTop, 800.0);
    }

    void unselectAllRunsNoNumber()
    {
        cad::DrawingView view;
        // One line is selected first, so an empty selection afterwards shows the palette tool
        // cleared it, while the empty log shows it did so without any command number.
        view.setSelection({view.drawing().addLine({0, 0}, {1, 1})});
        QVERIFY(runTool(*findTool(QStringLiteral("Unselect All")), ToolPlace::Palette, view));
        QVERIFY(view.selection().isEmpty());
        QVERIFY(view.commandLog().isEmpty());
    }
};

QTEST_MAIN(TestDrawingTools)
#include "tst_drawingtools.moc"
