// The lists whose text can also be typed (the foot sizes, thickness, PFA),
// with the program's parts joined: what they show is the entry they have
// chosen, so the keyboard and the focus never choose another one behind
// the user's back, and no left value reaches the right foot on its own.
// Each road ends with what the record, the archive and the documents hold.
#include "softdesk.h"

#include "intakeform.h"
#include "mainwindow.h"
#include "pdfwords.h"
#include "zipreader.h"

#include "appwindows.h"
#include "numbers.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "sizechart.h"
#include "textfile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

template <typename T>
T *control(QWidget *window, const QString &name)
{
    T *found = window ? window->findChild<T *>(name) : nullptr;
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

QComboBox *list(QWidget *window, const QString &name)
{
    return control<QComboBox>(window, name);
}

QString textOf(QWidget *window, const QString &name)
{
    if (auto *combo = window->findChild<QComboBox *>(name))
        return combo->currentText();
    auto *box = control<QLineEdit>(window, name);
    return box ? box->text() : QStringLiteral("<no %1>").arg(name);
}

// A pick from the list, as a click on one of its entries makes it.
void pick(QComboBox *combo, const QString &entry)
{
    combo->setCurrentIndex(combo->findText(entry));
}

// Shown and active, so that clicks and keys move the focus as the user's do.
void activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// A click into a box or into a list's line.
void clickInto(QWidget *window, const QString &name)
{
    QWidget *target = window->findChild<QWidget *>(name);
    QVERIFY2(target, qPrintable(name));
    if (auto *combo = qobject_cast<QComboBox *>(target))
        target = combo->lineEdit();
    QTest::mouseClick(target, Qt::LeftButton);
    QTRY_VERIFY2(target->hasFocus() || target->focusProxy() == QApplication::focusWidget()
                     || QApplication::focusWidget() == target->parentWidget(),
                 qPrintable(name));
}

// The ways the focus leaves a list the user only looked into.
void leaveTheList(QWidget *window, const QString &listName, const QString &how, const QString &nextBox)
{
    clickInto(window, listName);
    if (how == QLatin1String("Tab"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    else if (how == QLatin1String("Enter"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    else if (how == QLatin1String("right list"))
        clickInto(window, listName.left(listName.size() - 1) + u'1');
    clickInto(window, nextBox);
}

// The lines of a record.
QStringList recordLines(const QString &path)
{
    return textfile::readLines(path);
}

// The line of a record that begins with `label` and a comma.
QString recordLine(const QStringList &record, const QString &label)
{
    for (const QString &line : record)
        if (line.startsWith(label + u','))
            return line;
    return QStringLiteral("<no line %1>").arg(label);
}

// A member of an archive, written out where pdftotext can read it.
QString unpacked(const QString &archive, const QString &member, const QString &to)
{
    const ZipReader zip(archive);
    const ZipEntry *entry = zip.find(member);
    QFile file(to);
    if (!entry || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(zip.read(*entry));
    return to;
}

// The words a document prints on the row of `label` (one or more words),
// right of it, left to right, on the first page that has the label.
QStringList rowAfter(const QList<PdfWord> &words, const QStringList &label)
{
    for (qsizetype i = 0; i + label.size() <= words.size(); ++i) {
        bool match = true;
        for (qsizetype k = 0; k < label.size() && match; ++k)
            match = words[i + k].text == label[k] && words[i + k].page == words[i].page;
        if (!match)
            continue;
        const PdfWord &last = words[i + label.size() - 1];
        QList<PdfWord> row;
        for (const PdfWord &w : words)
            if (w.page == last.page && std::abs(w.yMin - last.yMin) < 2 && w.xMin > last.xMax)
                row << w;
        std::sort(row.begin(), row.end(), [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
        QStringList texts;
        for (const PdfWord &w : row)
            texts << w.text;
        return texts;
    }
    return {QStringLiteral("<no row %1>").arg(label.join(u' '))};
}

// A clinic's desk with the program's parts joined.
struct Desk : SoftDesk
{
    // "Prepare Script" of the LSR intake window for a client whose left and
    // right sizes are picked from its lists: the soft window it opens.
    ScriptForm1 *prepareFromTheLsrIntake(const QString &left, const QString &right)
    {
        auto *intake = windowRegistry().get<IntakeForm>(QStringLiteral("ScanForm4"));
        control<QLineEdit>(intake, QStringLiteral("Text1"))->setText(QStringLiteral("Anna"));
        control<QLineEdit>(intake, QStringLiteral("Text2"))->setText(QStringLiteral("Berg"));
        pick(list(intake, QStringLiteral("Combo1_0")), left);
        pick(list(intake, QStringLiteral("Combo1_1")), right);
        control<QPushButton>(intake, QStringLiteral("Command7"))->click();
        SoftFixture::settle();
        return qobject_cast<ScriptForm1 *>(windowRegistry().loaded(QStringLiteral("ScriptForm1")));
    }

    // The soft window's "Foot Data" tab in front, the window active.
    static void showFootData(ScriptForm1 *form)
    {
        activate(form);
        control<QTabWidget>(form, QStringLiteral("SSTab1"))->setCurrentIndex(1);
    }

    // "Save Script" into `name` of the working folder: the record it wrote.
    QStringList saveScript(ScriptForm1 *form, const QString &name)
    {
        const QString path = fx.home.path(QStringLiteral("Data/") + name);
        fx.prompter->files << path;
        control<QPushButton>(form, QStringLiteral("Command8"))->click();
        return recordLines(path);
    }
};

} // namespace

class TestFootSizeLists : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { windowRegistry().reset(); }

    // The sizes an intake window handed over stay the client's whatever way
    // the focus passes the left size list, and reach the record, the
    // archive and both documents as the window showed them.
    void leavingTheLeftSizeChoosesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a click into Arch Height") << "click";
        QTest::newRow("Tab") << "Tab";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("through the right size") << "right list";
    }

    void leavingTheLeftSizeChoosesNothing()
    {
        QFETCH(QString, how);
        Desk desk;
        ScriptForm1 *form = desk.prepareFromTheLsrIntake(QStringLiteral("5"), QStringLiteral("6"));
        QVERIFY(form);
        QCOMPARE(textOf(form, "Combo1_0"), QStringLiteral("5"));
        QCOMPARE(textOf(form, "Combo1_1"), QStringLiteral("6"));
        Desk::showFootData(form);
        const QStringList shown{textOf(form, "Text30"),  textOf(form, "Text46"), textOf(form, "Text7_0"),
                                textOf(form, "Text7_1"), textOf(form, "Text15"), textOf(form, "Text27")};
        QVERIFY2(shown[0] != shown[1], qPrintable(shown.join(u' '))); // the feet's lengths differ

        leaveTheList(form, QStringLiteral("Combo1_0"), how, QStringLiteral("Text22_0"));

        QCOMPARE(textOf(form, "Combo1_0"), QStringLiteral("5"));
        QCOMPARE(textOf(form, "Combo1_1"), QStringLiteral("6"));
        QCOMPARE((QStringList{textOf(form, "Text30"), textOf(form, "Text46"), textOf(form, "Text7_0"),
                              textOf(form, "Text7_1"), textOf(form, "Text15"), textOf(form, "Text27")}),
                 shown);

        const ScriptRecord before = currentJob();
        const SentJob sent = desk.submit(form);
        QVERIFY2(!sent.record.isEmpty(), qPrintable(desk.fx.prompter->messages().join(u'|')));
        QString pdfName, fullPdfName;
        for (const QString &member : sent.members) {
            if (member.endsWith(QLatin1String("_L.Pdf")))
                fullPdfName = member;
            else if (member.endsWith(QLatin1String(".Pdf")))
                pdfName = member;
        }
        QCOMPARE(recordLine(sent.record, "Foot Size"), QStringLiteral("Foot Size,5,6"));
        QCOMPARE(recordLine(sent.record, "Template Length"), QStringLiteral("Template Length,%1,%2")
                                                                 .arg(num::format0_0(Get_Template_Length(before, 5)),
                                                                      num::format0_0(Get_Template_Length(before, 6))));

        const QList<PdfWord> page =
            pdfWords(unpacked(sent.archive, pdfName, desk.fx.home.path(QStringLiteral("sent.Pdf"))));
        QCOMPARE(rowAfter(page, {"TEMPLATE"}).mid(0, 2), shown.mid(4, 2));
        const QList<PdfWord> full =
            pdfWords(unpacked(sent.archive, fullPdfName, desk.fx.home.path(QStringLiteral("sent_L.Pdf"))));
        QCOMPARE(rowAfter(full, {"Foot", "Size"}), (QStringList{"5", "6"}));
    }

    // Every list of the soft window that hands its choice to the right foot,
    // and the intake's sizes: looked into and left, the left list keeps the
    // right foot's own value, and the record holds both.
    void leavingALeftListKeepsTheRightValue_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("soft sizes of an opened script") << "soft"
                                                        << "Combo1"
                                                        << "9"
                                                        << "10"
                                                        << "Foot Size,9,10";
        QTest::newRow("soft thickness") << "soft"
                                        << "Combo6"
                                        << "1.5"
                                        << "3"
                                        << "Thickness,1.5,3.0,mm";
        QTest::newRow("soft PFA") << "soft"
                                  << "Combo7"
                                  << "5C"
                                  << "3C"
                                  << "PFA,5.0C,3.0C,mm";
        QTest::newRow("intake sizes, left typed after the right") << "intake"
                                                                  << "Combo1"
                                                                  << "4"
                                                                  << "6"
                                                                  << "Foot Size,4,6";
    }

    void leavingALeftListKeepsTheRightValue()
    {
        QFETCH(QString, window);
        QFETCH(QString, list);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, recorded);
        Desk desk;
        const QString label = recorded.section(u',', 0, 0);

        if (window == QLatin1String("intake")) {
            auto *intake = windowRegistry().get<IntakeForm>(QStringLiteral("ScanForm4"));
            activate(intake);
            control<QLineEdit>(intake, QStringLiteral("Text1"))->setText(QStringLiteral("Anna"));
            control<QLineEdit>(intake, QStringLiteral("Text2"))->setText(QStringLiteral("Berg"));
            // The right size typed, then the left one corrected by typing.
            for (const auto &[name, value] : {std::pair{list + "_1", right}, std::pair{list + "_0", left}}) {
                clickInto(intake, name);
                QComboBox *typedInto = ::list(intake, name);
                typedInto->lineEdit()->selectAll();
                QTest::keyClicks(typedInto, value);
            }
            clickInto(intake, QStringLiteral("Text3"));
            QCOMPARE(textOf(intake, list + "_1"), right);
            control<QPushButton>(intake, QStringLiteral("Command7"))->click();
            SoftFixture::settle();
            QCOMPARE(recordLine(recordLines(currentJob().CsvFile), label), recorded);
            return;
        }

        // A script opened from its record, as "Open Script" shows it.
        ScriptForm1 *form = desk.fx.open();
        ScriptRecord &job = currentJob();
        job.ClientFirstName = QStringLiteral("Anna");
        job.ClientSurname = QStringLiteral("Berg");
        if (list == QLatin1String("Combo1")) {
            job.FootSizeL = left;
            job.FootSizeR = right;
        } else if (list == QLatin1String("Combo6")) {
            job.ThicknessL = left.toDouble();
            job.ThicknessR = right.toDouble();
        } else {
            job.PfaL = left;
            job.PfaR = right;
        }
        form->showOpenedScript();
        const QString rightShown = textOf(form, list + "_1");
        Desk::showFootData(form);

        leaveTheList(form, list + "_0", QStringLiteral("click"), QStringLiteral("Text22_0"));

        QCOMPARE(textOf(form, list + "_1"), rightShown);
        QCOMPARE(recordLine(desk.saveScript(form, QStringLiteral("Opened.Csv")), label), recorded);
    }

    // The arrow keys step from the entry the list shows, whoever put it
    // there; a step of the left list is a choice, and the right follows.
    void arrowKeysStepFromTheEntryShown_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("rightFollows");
        QTest::newRow("soft left size, Down") << "soft"
                                              << "Combo1_0"
                                              << "10" << int(Qt::Key_Down) << 1 << true;
        QTest::newRow("soft left size, Up") << "soft"
                                            << "Combo1_0"
                                            << "10" << int(Qt::Key_Up) << -1 << true;
        QTest::newRow("soft right size, Down") << "soft"
                                               << "Combo1_1"
                                               << "10" << int(Qt::Key_Down) << 1 << false;
        QTest::newRow("soft left thickness, Down") << "soft"
                                                   << "Combo6_0"
                                                   << "3" << int(Qt::Key_Down) << 1 << true;
        QTest::newRow("soft left PFA, Down") << "soft"
                                             << "Combo7_0"
                                             << "5" << int(Qt::Key_Down) << 1 << true;
        QTest::newRow("intake left size typed, Down") << "intake"
                                                      << "Combo1_0"
                                                      << "10" << int(Qt::Key_Down) << 1 << true;
    }

    void arrowKeysStepFromTheEntryShown()
    {
        QFETCH(QString, window);
        QFETCH(QString, list);
        QFETCH(QString, shown);
        QFETCH(int, key);
        QFETCH(int, step);
        QFETCH(bool, rightFollows);
        Desk desk;
        QWidget *form = nullptr;
        if (window == QLatin1String("intake")) {
            form = windowRegistry().get<IntakeForm>(QStringLiteral("ScanForm4"));
            activate(form);
            clickInto(form, list);
            ::list(form, list)->lineEdit()->selectAll();
            QTest::keyClicks(::list(form, list), shown);
        } else {
            ScriptForm1 *soft = desk.fx.open();
            ScriptRecord &job = currentJob();
            job.FootSizeL = job.FootSizeR = shown;
            job.ThicknessL = job.ThicknessR = shown.toDouble();
            job.PfaL = job.PfaR = shown + u'S';
            soft->showOpenedScript();
            Desk::showFootData(soft);
            form = soft;
            clickInto(form, list);
        }
        QComboBox *stepped = ::list(form, list);
        QComboBox *other = ::list(form, list.left(list.size() - 1) + (list.endsWith(u'0') ? u'1' : u'0'));
        const QString otherBefore = other->currentText();
        // The entry of the value shown: a record's thickness 3 shows as "3",
        // its entry is "3.0".
        int shownEntry = -1;
        for (int i = 0; i < stepped->count() && shownEntry < 0; ++i)
            if (num::leadingNumber(stepped->itemText(i)) == num::leadingNumber(stepped->currentText()))
                shownEntry = i;
        QVERIFY2(shownEntry >= 0 && shownEntry + step < stepped->count(), qPrintable(stepped->currentText()));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

        QCOMPARE(stepped->currentText(), stepped->itemText(shownEntry + step));
        QCOMPARE(other->currentText(), rightFollows ? stepped->currentText() : otherBefore);
    }

    // The main window's size lists show the sizes a record or an intake
    // window gives them; Down steps to the next size from there.
    void mainSizeListsStepFromTheSizeShown_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("left") << "Combo1";
        QTest::newRow("right") << "Combo2";
    }

    void mainSizeListsStepFromTheSizeShown()
    {
        QFETCH(QString, list);
        TestHome home;
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0042\r\nClinicA\r\n");
        ScriptedPrompter::install();
        windowRegistry().reset();
        registerShellWindows();
        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        activate(&window);
        window.setSizeListTexts(QStringLiteral("10"), QStringLiteral("10"));
        QComboBox *sizes = ::list(&window, list);
        const int shownEntry = sizes->findText(QStringLiteral("10"));

        sizes->setFocus();
        QTest::keyClick(sizes, Qt::Key_Down);

        QCOMPARE(sizes->currentText(), sizes->itemText(shownEntry + 1));
        QCOMPARE(list == QLatin1String("Combo1") ? currentJob().FootSizeL : currentJob().FootSizeR,
                 sizes->currentText());
    }
};

QTEST_MAIN(TestFootSizeLists)
#include "tst_footsizelists.moc"
