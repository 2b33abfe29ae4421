/*
 * Qt Test checks of the intake windows: each test builds its own IntakeFixture, opens a window by
 * its object name with open or openActive, drives child widgets found by name through the box,
 * combo, button and control helpers, and compares what they show with the shared record returned
 * by currentJob(). The _data slots feed one row per window or per case to the matching test, so a
 * single check runs against every variant listed by intakeVariants(). The scripted prompter on the
 * fixture answers dialogs from its queued inputs and records each call, which lets tests assert on
 * prompts without a user. windowRegistry() tells whether a window is loaded, and prepare hooks set
 * by a test must be cleared before it ends.
 */
#include "intaketestsupport.h"

#include "mainconfig.h"
#include "pellmarmeasurements.h"
#include "preparescript.h"

#include <QLabel>

namespace {

// The eight measurement boxes, _0 for the left foot and _1 for the right; the accessible names
// checked below tie Text4_0 to Forefoot Varus Left and Text7_1 to Heel to Dot Length Right.
const QStringList kMeasurementBoxes = {QStringLiteral("Text4_0"), QStringLiteral("Text4_1"), QStringLiteral("Text5_0"),
                                       QStringLiteral("Text5_1"), QStringLiteral("Text6_0"), QStringLiteral("Text6_1"),
                                       QStringLiteral("Text7_0"), QStringLiteral("Text7_1")};

} // namespace

// Qt Test runs each private slot as one test; a slot X with an X_data slot runs once per row added
// there, and QFETCH reads that row's columns by name and type.
class TestIntakeForm : public QObject
{
    Q_OBJECT

private slots:
    void freshWindow_data();
    void freshWindow();
    void tabOrderAndCaptions_data();
    void tabOrderAndCaptions();
    void leftMeasurementsFollowToTheRight();
    void placeholdersAreReplacedByTyping_data();
    void placeholdersAreReplacedByTyping();
    void leftSizePickCopies_data();
    void leftSizePickCopies();
    void nameCheck_data();
    void nameCheck();
    void genderToggleLooksUpTheLengths();
    void nextJob_data();
    void nextJob();
    void testPellmarMeasurements();
    void closeUnloadsAndReopenStartsAfresh();
};

// One row per window: its caption, the surname box's starting text (only ScanForm uses "SurName"),
// the status text (empty for the first three, "Ready" for the scanner windows ScanForm4 to
// ScanForm6), and whether the Text9/Text10 scan-name boxes exist.
void TestIntakeForm::freshWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("scanNames");
    QTest::newRow("ScanForm") << "ScanForm"
                              << "Scanner Data"
                              << "SurName"
                              << "" << false;
    QTest::newRow("ScanForm2") << "ScanForm2"
                               << "Ruru-Zirorur Data (EVA)"
                               << "Surname"
                               << "" << true;
    QTest::newRow("ScanForm3") << "ScanForm3"
                               << "Ruru-Zirorur Data (Rigid)"
                               << "Surname"
                               << "" << true;
    QTest::newRow("ScanForm4") << "ScanForm4"
                               << "LSR Scanner (EVA)"
                               << "Surname"
                               << "Ready" << true;
    QTest::newRow("ScanForm5") << "ScanForm5"
                               << "Pellmar Scanner (EVA)"
                               << "Surname"
                               << "Ready" << true;
    QTest::newRow("ScanForm6") << "ScanForm6"
                               << "Pellmar Scanner (Rigid)"
                               << "Surname"
                               << "Ready" << true;
}

void TestIntakeForm::freshWindow()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, surname);
    QFETCH(QString, status);
    QFETCH(bool, scanNames);
    IntakeFixture fx;
    // The job is seeded with values that differ from the expected ones, so the comparisons further
    // down show that opening the window overwrites the job number and gender rather than keeping
    // them.
    currentJob().JobNumber = QStringLiteral("XY0001");
    currentJob().Gender = QStringLiteral("Female");

    IntakeForm *form = fx.open(window);

    QVERIFY(form);
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(box(form, QStringLiteral("Text1"))->text(), QStringLiteral("FirstName"));
    QCOMPARE(box(form, QStringLiteral("Text2"))->text(), surname);
    QCOMPARE(box(form, QStringLiteral("Text3"))->text(), QStringLiteral("AB0041"));
    // The box and the job agree on AB0041 and not on the seeded XY0001, so the window writes its
    // own number into the job.
    QCOMPARE(currentJob().JobNumber, QStringLiteral("AB0041"));
    for (const QString &name : kMeasurementBoxes)
        QCOMPARE(box(form, name)->text(), QStringLiteral("0.0"));
    // The gender starts at "Male" in both the box and the job, even though the job was seeded as
    // "Female".
    QCOMPARE(box(form, QStringLiteral("Text8"))->text(), QStringLiteral("Male"));
    QCOMPARE(currentJob().Gender, QStringLiteral("Male"));
    // Both foot-size combos hold 17 entries with "9" selected; item 1 of the left list reads "2".
    for (const QString &sizes : {QStringLiteral("Combo1_0"), QStringLiteral("Combo1_1")}) {
        QCOMPARE(combo(form, sizes)->count(), 17);
        QCOMPARE(combo(form, sizes)->currentText(), QStringLiteral("9"));
    }
    QCOMPARE(combo(form, QStringLiteral("Combo1_0"))->itemText(1), QStringLiteral("2"));
    // The list ends at its "End" line; the missing clinic file offers one entry.
    QCOMPARE(combo(form, QStringLiteral("Combo2"))->count(), 2);
    QCOMPARE(combo(form, QStringLiteral("Combo2"))->currentText(), QStringLiteral("Dr Ann Lee"));
    QCOMPARE(currentJob().PodiatristName, QStringLiteral("Dr Ann Lee"));
    // The clinic combo holds one entry, and the job's clinic name is set to "No Names Available".
    QCOMPARE(combo(form, QStringLiteral("Combo3"))->count(), 1);
    QCOMPARE(currentJob().ClinicName, QStringLiteral("No Names Available"));
    QCOMPARE(form->statusText(), status);
    // Whether the Text9 box is found must match the row's scanNames flag, so windows without scan
    // names have no such box at all.
    QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("Text9")) != nullptr, scanNames);
    if (scanNames) {
        QCOMPARE(box(form, QStringLiteral("Text9"))->text(), QStringLiteral("ScanLeft"));
        QCOMPARE(box(form, QStringLiteral("Text10"))->text(), QStringLiteral("ScanRight"));
        QCOMPARE(currentJob().ScanBaseName, QStringLiteral("FirstName"));
        QCOMPARE(currentJob().ScanWrlName, QStringLiteral("FirstName.Wrl"));
        QVERIFY(!currentJob().ScannerProgram.isEmpty());
    } else {
        // The general window reads no scanner configuration.
        QVERIFY(!QFileInfo::exists(fx.home.path(QStringLiteral("MiniScanner.Cfg"))));
        QVERIFY(currentJob().ScannerProgram.isEmpty());
    }
}

void TestIntakeForm::tabOrderAndCaptions_data()
{
    QTest::addColumn<QString>("window");
    for (const IntakeVariant &variant : intakeVariants())
        QTest::newRow(qPrintable(variant.window)) << variant.window;
}

void TestIntakeForm::tabOrderAndCaptions()
{
    QFETCH(QString, window);
    IntakeFixture fx;
    IntakeForm *form = fx.open(window);
    // The expected stops come from the window's own variant row, so the test follows whatever
    // order that row gives.
    const QStringList order = form->variant().tabOrder;

    // Each stop follows the one before it in the focus chain, and the
    // window opens on the first.
    QWidget *first = form->findChild<QWidget *>(order.first());
    QCOMPARE(form->focusWidget(), first);
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget *previous = form->findChild<QWidget *>(order[i - 1]);
        QWidget *next = form->findChild<QWidget *>(order[i]);
        QVERIFY2(previous && next, qPrintable(order[i]));
        // nextInFocusChain is circular, so the loop also stops on reaching previous again; without
        // that it would never end when next is missing from the chain.
        QWidget *step = previous->nextInFocusChain();
        // Skip what is no stop of its own: labels, frames, an editable
        // combo's line edit.
        while (step != next && step != previous
               && (previous->isAncestorOf(step) || !(step->focusPolicy() & Qt::TabFocus)))
            step = step->nextInFocusChain();
        QVERIFY2(step == next, qPrintable(order[i - 1] + QStringLiteral(" -> ") + order[i]));
    }

    // Screen-reader names and the unit label are checked on one window per row; all variants are
    // expected to share them.
    QCOMPARE(box(form, QStringLiteral("Text4_0"))->accessibleName(), QStringLiteral("Forefoot Varus Left"));
    QCOMPARE(box(form, QStringLiteral("Text7_1"))->accessibleName(), QStringLiteral("Heel to Dot Length Right"));
    QCOMPARE(box(form, QStringLiteral("Text2"))->accessibleName(), QStringLiteral("Client Surname"));
    QCOMPARE(combo(form, QStringLiteral("Combo2"))->accessibleName(), QStringLiteral("Podiatrist Name"));
    QCOMPARE(button(form, QStringLiteral("Command3"))->accessibleName(), QStringLiteral("Get Next Job"));
    QCOMPARE(control<QLabel>(form, QStringLiteral("Label14"))->text(), QStringLiteral("mm"));
}

void TestIntakeForm::leftMeasurementsFollowToTheRight()
{
    IntakeFixture fx;
    IntakeForm *form = fx.openActive(QStringLiteral("ScanForm2"));
    QLineEdit *left = box(form, QStringLiteral("Text4_0"));
    QLineEdit *right = box(form, QStringLiteral("Text4_1"));

    // With Tab focus the "0.0" placeholder gives way to the typed "12", and the right box follows
    // the left one.
    left->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(left, QStringLiteral("12"));
    QCOMPARE(left->text(), QStringLiteral("12"));
    QCOMPARE(right->text(), QStringLiteral("12"));

    // Typing on the right does not flow back: the left keeps "12" while the right becomes "8".
    QTest::mouseClick(right, Qt::LeftButton);
    QTest::keyClicks(right, QStringLiteral("8"));
    QCOMPARE(left->text(), QStringLiteral("12"));
    QCOMPARE(right->text(), QStringLiteral("8"));

    // A click on the left box clears both it and the right box.
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(left->text(), QString());
    QCOMPARE(right->text(), QString());

    // The surname's first key replaces it; a typed first name clears on a
    // click only, and tabbing back into it adds to it.
    QLineEdit *surname = box(form, QStringLiteral("Text2"));
    surname->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(surname, QStringLiteral("Lee"));
    QCOMPARE(surname->text(), QStringLiteral("Lee"));
    QLineEdit *firstName = box(form, QStringLiteral("Text1"));
    firstName->setText(QStringLiteral("Ann"));
    // Backtab focus plus processEvents lets the box finish its focus handling; nothing is
    // selected, so the typed "e" is appended, turning "Ann" into "Anne".
    firstName->setFocus(Qt::BacktabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(!firstName->hasSelectedText());
    QTest::keyClicks(firstName, QStringLiteral("e"));
    QCOMPARE(firstName->text(), QStringLiteral("Anne"));
    QTest::mouseClick(firstName, Qt::LeftButton);
    QCOMPARE(firstName->text(), QString());
}

void TestIntakeForm::placeholdersAreReplacedByTyping_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("placeholder");
    // Two rows per variant, one for each name box; the surname's placeholder comes from the
    // variant's surnameDefault, for example "SurName" on ScanForm.
    for (const IntakeVariant &variant : intakeVariants()) {
        QTest::newRow(qPrintable(variant.window + QStringLiteral(" first name"))) << variant.window << "Text1"
                                                                                  << "FirstName";
        QTest::newRow(qPrintable(variant.window + QStringLiteral(" surname")))
            << variant.window << "Text2" << variant.surnameDefault;
    }
}

// A name box showing its placeholder, reached with Tab, takes what is typed
// in the placeholder's place; a click on it empties it.
void TestIntakeForm::placeholdersAreReplacedByTyping()
{
    QFETCH(QString, window);
    QFETCH(QString, boxName);
    QFETCH(QString, placeholder);
    IntakeFixture fx;
    IntakeForm *form = fx.openActive(window);
    QLineEdit *name = box(form, boxName);
    QCOMPARE(name->text(), placeholder);
    // From the stop before the box in the window's tab order with Tab, or
    // from the one after it with Shift+Tab where the box is the first.
    const QStringList order = form->variant().tabOrder;
    const qsizetype at = order.indexOf(boxName);
    // Pick the stop before the box and press Tab, or, when the box comes first (at is 0), the stop
    // after it and press Shift+Tab; if Text1 were order[0], focus would start on order[1].
    QWidget *from = form->findChild<QWidget *>(order.at(at > 0 ? at - 1 : at + 1));
    QVERIFY(from);
    from->setFocus(Qt::OtherFocusReason);
    // A widget reports hasFocus only once its window is active, so the test waits for that instead
    // of checking straight away.
    QVERIFY(QTest::qWaitFor([from] { return from->hasFocus(); }));
    // The key goes to whatever QApplication reports as focused, so it reaches the real focus
    // target the way a user's key would.
    QTest::keyClick(QApplication::focusWidget(), at > 0 ? Qt::Key_Tab : Qt::Key_Backtab);
    QVERIFY(QTest::qWaitFor([name] { return name->hasFocus(); }));
    QCoreApplication::processEvents(); // what the box does on the focus, done
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Grace"));
    QCOMPARE(name->text(), QStringLiteral("Grace"));

    // The placeholder is restored first, so the click has a placeholder to empty.
    name->setText(placeholder);
    QTest::mouseClick(name, Qt::LeftButton);
    QCOMPARE(name->text(), QString());
}

void TestIntakeForm::leftSizePickCopies_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("copies");
    // Copying is expected on ScanForm2 and ScanForm6 only; on ScanForm the right size stays at its
    // starting "9".
    QTest::newRow("ScanForm2") << "ScanForm2" << true;
    QTest::newRow("ScanForm6") << "ScanForm6" << true;
    QTest::newRow("ScanForm") << "ScanForm" << false;
}

void TestIntakeForm::leftSizePickCopies()
{
    QFETCH(QString, window);
    QFETCH(bool, copies);
    IntakeFixture fx;
    IntakeForm *form = fx.openActive(window);
    QComboBox *left = combo(form, QStringLiteral("Combo1_0"));
    QComboBox *right = combo(form, QStringLiteral("Combo1_1"));

    // Picking "10" on the left copies it to the right only where copies is true.
    left->setCurrentIndex(left->findText(QStringLiteral("10")));
    QCOMPARE(right->currentText(), copies ? QStringLiteral("10") : QStringLiteral("9"));
    // Picking on the right never changes the left.
    right->setCurrentIndex(right->findText(QStringLiteral("11")));
    QCOMPARE(left->currentText(), QStringLiteral("10"));

    // A typed size stays where it was typed.
    left->lineEdit()->setFocus(Qt::TabFocusReason);
    // Selecting everything first makes the typed "12" replace "10" rather than add to it.
    left->lineEdit()->selectAll();
    QTest::keyClicks(left->lineEdit(), QStringLiteral("12"));
    QCOMPARE(left->currentText(), QStringLiteral("12"));
    QCOMPARE(right->currentText(), QStringLiteral("11"));
}

void TestIntakeForm::nameCheck_data()
{
    // The columns are: the box checked on leaving it, the text put in it, the prompt's expected
    // title and message (empty means no prompt), whether the queued answer is given or cancelled,
    // and the box's final text.
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("leftScanName"); // Text9 afterwards

    // The scan name follows surname_firstname_L: with "Lee" and "Ann" it becomes "Lee_Ann_L".
    QTest::newRow("empty surname") << "Text2"
                                   << ""
                                   << "No Text"
                                   << "Please Enter a Surname" << true << "Lee"
                                   << "Lee_Ann_L";
    QTest::newRow("surname with a blank") << "Text2"
                                          << "Van Dyke"
                                          << "Spaces Found"
                                          << "Please Enter a Surname (with No Spaces)" << true << "VanDyke"
                                          << "VanDyke_Ann_L";
    // On cancel the box ends up empty and the scan name is still rebuilt, leaving only "_Ann_L".
    QTest::newRow("cancelled") << "Text2"
                               << "Van Dyke"
                               << "Spaces Found"
                               << "Please Enter a Surname (with No Spaces)" << false << ""
                               << "_Ann_L";
    // The answer is not checked again.
    QTest::newRow("empty first name") << "Text1"
                                      << ""
                                      << "No Text"
                                      << "Please Enter a First Name" << true << "Ann Marie"
                                      << "ScanLeft";
    // An acceptable surname raises no prompt, and the scan name is built straight from it.
    QTest::newRow("good name, no prompt") << "Text2"
                                          << "Lee"
                                          << ""
                                          << "" << false << "Lee"
                                          << "Lee_Ann_L";
}

void TestIntakeForm::nameCheck()
{
    QFETCH(QString, boxName);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(bool, answered);
    QFETCH(QString, answer);
    QFETCH(QString, leftScanName);
    IntakeFixture fx;
    IntakeForm *form = fx.openActive(QStringLiteral("ScanForm2"));
    // The first name is filled in so that the scan names expected in the rows include "Ann".
    box(form, QStringLiteral("Text1"))->setText(QStringLiteral("Ann"));
    QLineEdit *checked = box(form, boxName);
    checked->setFocus(Qt::MouseFocusReason);
    checked->setText(typed);
    // Exactly one answer is queued; std::nullopt stands for the user cancelling the text prompt.
    fx.prompter->inputs << (answered ? std::optional<QString>(answer) : std::nullopt);

    // Leaving the box with Tab is what sets off the check.
    QTest::keyClick(checked, Qt::Key_Tab);

    if (title.isEmpty()) {
        QVERIFY(fx.prompter->calls.isEmpty());
    } else {
        QCOMPARE(fx.prompter->calls.size(), 1);
        QCOMPARE(fx.prompter->calls[0].kind, QStringLiteral("text"));
        QCOMPARE(fx.prompter->calls[0].title, title);
        QCOMPARE(fx.prompter->calls[0].text, message);
        // The prompt's starting text is the rejected input itself, for example "Van Dyke".
        QCOMPARE(fx.prompter->calls[0].defaultText, typed);
    }
    QCOMPARE(checked->text(), answer);
    QCOMPARE(box(form, QStringLiteral("Text9"))->text(), leftScanName);
    // Focus has moved on from the box, even in the rows where a prompt was shown.
    QVERIFY(!checked->hasFocus());
}

void TestIntakeForm::genderToggleLooksUpTheLengths()
{
    IntakeFixture fx;
    IntakeForm *form = fx.openActive(QStringLiteral("ScanForm3"));
    // The left size is valid and the right one cannot be read, so the two sides exercise both
    // lookup paths.
    currentJob().FootSizeL = QStringLiteral("9");
    currentJob().FootSizeR = QStringLiteral("no size");
    QLineEdit *gender = box(form, QStringLiteral("Text8"));

    // A double-click switches Male to Female; for a female size 9 the left template is 253 and the
    // foot 228, 25 apart.
    QTest::mouseDClick(gender, Qt::LeftButton);
    QCOMPARE(gender->text(), QStringLiteral("Female"));
    QCOMPARE(currentJob().TemplateLengthL, 253.0);
    QCOMPARE(currentJob().FootLengthL, 228.0);
    // For the unreadable right size the result must match whatever Get_Template_Length gives for
    // side 0 of this job.
    QCOMPARE(currentJob().TemplateLengthR, Get_Template_Length(currentJob(), 0));

    QTest::mouseDClick(gender, Qt::LeftButton);
    QCOMPARE(currentJob().Gender, QStringLiteral("Male"));
    // Switching back to Male gives 270 and 245 for the same size 9, again 25 apart.
    QCOMPARE(currentJob().TemplateLengthL, 270.0);
    QCOMPARE(currentJob().FootLengthL, 245.0);

    // The lowercase "male" is not taken as "Male": the double-click yields "Male" rather than
    // "Female".
    currentJob().Gender = QStringLiteral("male");
    QTest::mouseDClick(gender, Qt::LeftButton);
    QCOMPARE(gender->text(), QStringLiteral("Male"));
}

void TestIntakeForm::nextJob_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("jobNumber");
    // The new number is the prefix "AB" followed by counter+1, padded to four digits: 7 gives
    // "0008" and so "AB0008", while 12346 is already wider and stays whole.
    QTest::newRow("7") << 7 << "AB0008";
    QTest::newRow("12345") << 12345 << "AB12346";
}

void TestIntakeForm::nextJob()
{
    QFETCH(int, counter);
    QFETCH(QString, jobNumber);
    IntakeFixture fx;
    const QByteArray config = "AB\r\nA0000\r\n0041\r\nClinic1\r\n";
    fx.home.write(QStringLiteral("Solvane.Cfg"), config);
    currentJob().JobCounter = counter;
    IntakeForm *form = fx.open(QStringLiteral("ScanForm4"));

    button(form, QStringLiteral("Command3"))->click();

    QCOMPARE(currentJob().JobCounter, counter + 1);
    QCOMPARE(currentJob().JobNumber, jobNumber);
    QCOMPARE(box(form, QStringLiteral("Text3"))->text(), jobNumber);
    // The config file reads back byte for byte, so the counter lives in the job and is not written
    // into Solvane.Cfg.
    QCOMPARE(fx.home.read(QStringLiteral("Solvane.Cfg")), config);
}

// The Pellmar rigid window lends its boxes, as typed, to the rigid window's
// defaults while the job is its client's: from its scan or prepare on, and
// never while it merely stands open beside another client's job. Reading
// them leaves the job as it was and never creates the window.
void TestIntakeForm::testPellmarMeasurements()
{
    IntakeFixture fx;
    fx.home.write(QStringLiteral("Solvane.Cfg"), "AB\r\nA0000\r\n0041\r\n\r\n");
    // What the rigid window would be lent as the hand-over opens it.
    std::optional<PellmarMeasurements> lent;
    int rigidOpenings = 0;
    // The prepare steps' side actions become no-ops, and the rigid window's opening records how
    // many times it happened and what pellmarMeasurements() returned at that moment.
    PrepareHooks hooks;
    hooks.writeRigidRecord = [](ScriptRecord &) {};
    hooks.openSoftWindow = [] {};
    hooks.showSoftFootSizes = [] {};
    hooks.openRigidWindow = [&] {
        ++rigidOpenings;
        lent = pellmarMeasurements();
    };
    setPrepareHooks(hooks);
    // The guard clears the hooks on every way out of the test, including an early return from a
    // failed QVERIFY.
    const auto noHooks = qScopeGuard([] { setPrepareHooks({}); });

    // Before ScanForm6 exists nothing is lent, and asking for it must not load that window.
    QVERIFY(!pellmarMeasurements());
    QVERIFY(!windowRegistry().isLoaded(QStringLiteral("ScanForm6")));

    IntakeForm *form = fx.open(QStringLiteral("ScanForm6"));
    box(form, QStringLiteral("Text1"))->setText(QStringLiteral("Ann"));
    box(form, QStringLiteral("Text2"))->setText(QStringLiteral("Lee"));
    // The left varus value reaches the right side as well, the unparsable text is passed on as
    // typed, and the right heel value does not flow to the left.
    box(form, QStringLiteral("Text4_0"))->setText(QStringLiteral("3.5"));
    box(form, QStringLiteral("Text7_1"))->setText(QStringLiteral("12"));
    box(form, QStringLiteral("Text6_0"))->setText(QStringLiteral("not a number"));
    // Open, but the job is no client's of this window.
    QVERIFY(!pellmarMeasurements());

    // Command8 on ScanForm6 hands the job over and opens the rigid window, which makes this
    // window's client the job's client.
    button(form, QStringLiteral("Command8"))->click();
    QCOMPARE(rigidOpenings, 1);
    QVERIFY(lent);
    QCOMPARE(lent->ForefootVarus[0], QStringLiteral("3.5"));
    QCOMPARE(lent->ForefootVarus[1], QStringLiteral("3.5"));
    QCOMPARE(lent->ForefootValgus[1], QStringLiteral("0.0"));
    QCOMPARE(lent->VarusLength[0], QStringLiteral("not a number"));
    QCOMPARE(lent->HeelDotLength[0], QStringLiteral("0.0"));
    QCOMPARE(lent->HeelDotLength[1], QStringLiteral("12"));
    // Reading the boxes leaves the job as it was.
    const ScriptRecord before = currentJob();
    QVERIFY(pellmarMeasurements());
    QCOMPARE(currentJob().JobNumber, before.JobNumber);
    QCOMPARE(currentJob().Gender, before.Gender);
    QCOMPARE(currentJob().ForefootVarusL, before.ForefootVarusL);

    // Another window's client takes the job: the boxes are not theirs.
    IntakeForm *other = fx.open(QStringLiteral("ScanForm3"));
    box(other, QStringLiteral("Text1"))->setText(QStringLiteral("Bo"));
    box(other, QStringLiteral("Text2"))->setText(QStringLiteral("Ray"));
    button(other, QStringLiteral("Command7"))->click();
    QCOMPARE(rigidOpenings, 2);
    QVERIFY(!lent);
    QVERIFY(!pellmarMeasurements());

    // The EVA Pellmar window is never the source.
    IntakeForm *eva = fx.open(QStringLiteral("ScanForm5"));
    button(eva, QStringLiteral("Command7"))->click();
    QVERIFY(!pellmarMeasurements());
    QVERIFY(fx.prompter->messages().isEmpty());
}

void TestIntakeForm::closeUnloadsAndReopenStartsAfresh()
{
    IntakeFixture fx;
    IntakeForm *form = fx.open(QStringLiteral("ScanForm2"));
    box(form, QStringLiteral("Text1"))->setText(QStringLiteral("Ann"));
    // Command3 takes the next job number while the window stays open with its typed first name.
    button(form, QStringLiteral("Command3"))->click();
    QCOMPARE(fx.open(QStringLiteral("ScanForm2")), form); // open already: kept as it is
    QCOMPARE(box(form, QStringLiteral("Text1"))->text(), QStringLiteral("Ann"));

    // Command2 closes the window; settle lets any deferred closing or deletion finish before the
    // registry is checked.
    button(form, QStringLiteral("Command2"))->click();
    fx.settle();
    QVERIFY(!windowRegistry().isLoaded(QStringLiteral("ScanForm2")));
    // What the window wrote stays: the counter went on.
    QCOMPARE(currentJob().JobCounter, 42);

    form = fx.open(QStringLiteral("ScanForm2"));
    // Reopening gives fresh placeholders, the job number AB0042 built from the advanced counter,
    // and no prompts.
    QCOMPARE(box(form, QStringLiteral("Text1"))->text(), QStringLiteral("FirstName"));
    QCOMPARE(box(form, QStringLiteral("Text3"))->text(), QStringLiteral("AB0042"));
    QVERIFY(fx.prompter->calls.isEmpty());
}

QTEST_MAIN(TestIntakeForm)
#include "tst_intakeform.moc"
