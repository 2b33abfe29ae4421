#include "mainwindow.h"

#include "archiveimport.h"
#include "enterpressesbuttons.h"
#include "footviewinterface.h"
#include "helpwindows.h"
#include "intakevariants.h"
#include "jobevents.h"
#include "jobnames.h"
#include "newjob.h"
#include "paths.h"
#include "prompter.h"
#include "scanlistspanel.h"
#include "scriptform1.h"
#include "scriptform2.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "shownentry.h"
#include "sizechart.h"
#include "windowregistry.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStatusBar>

namespace {

const QString kCaption = QStringLiteral("Solvane: Prepare and Submit Jobs");

QLabel *captionFor(QWidget *control, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(control);
    control->setAccessibleName(caption);
    return label;
}

// Fills a list quietly, then selects its first entry loudly, so the list's
// own behaviour runs once for the selection.
void refill(QComboBox *combo, const QStringList &texts)
{
    {
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(texts);
        combo->setCurrentIndex(-1);
    }
    if (!texts.isEmpty())
        combo->setCurrentIndex(0);
}

// Opens another part's window without blocking: made (and so loaded) on
// first use, otherwise only brought to the front.
void openWindow(const QString &name)
{
    runCommand([&] { windowRegistry().show(name); });
}

} // namespace

MainForm::MainForm(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(kCaption);
    // The program's windows take Enter as the clinic's desktop does.
    installEnterPressesButtons();

    m_statusPanel = new QLabel(this);
    m_statusPanel->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(m_statusPanel, 1);

    buildMenus();
    buildWorkspace();
    resize(1100, 420);

    ::setStatusSink([this](const QString &text) { Set_Status(text); });
    setShell(this);
    connect(&JobEvents::instance(), &JobEvents::footSizesRead, this,
            [this] { setSizeListTexts(currentJob().FootSizeL, currentJob().FootSizeR); });
}

MainForm::~MainForm()
{
    ::setStatusSink({});
    if (shellServices() == this)
        setShell(nullptr);
}

void MainForm::buildMenus()
{
    QMenuBar *bar = menuBar();
    // A menu's name is given to its bar item too, so the bar reads in order
    // by name as well as by caption. The "&" marks the access key (Alt and
    // the underlined letter); screen readers hear the caption without it.
    auto menu = [bar](const char *name, const QString &caption) {
        QMenu *m = bar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->setAccessibleName(QString(caption).remove(u'&'));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    auto item = [this](QWidget *owner, const char *name, const QString &caption, auto &&handler) {
        auto *action = new QAction(caption, owner);
        action->setObjectName(QLatin1String(name));
        owner->addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    auto separator = [](QWidget *owner, const char *name) {
        auto *line = new QAction(owner);
        line->setObjectName(QLatin1String(name));
        line->setSeparator(true);
        owner->addAction(line);
    };

    m_mnuFiles = menu("mnuFiles", QStringLiteral("&Files"));
    m_mnuNew = item(m_mnuFiles, "mnuNew", QStringLiteral("New"), [this] { runCommand([this] { New_Script(); }); });
    separator(m_mnuFiles, "sep1");
    m_mnuExit = item(m_mnuFiles, "mnuExit", QStringLiteral("Exit"), [this] {
        Unload_All();
        close();
    });

    // One item for each intake window, in the order of its table.
    QMenu *scanner = menu("mnuScanner", QStringLiteral("&Scanner"));
    for (const IntakeVariant &variant : intakeVariants()) {
        item(scanner, qPrintable(variant.menuItem), variant.menuCaption, [&variant] {
            if (variant.menuClearsScannedFlags())
                currentJob().ScannedFlagL = currentJob().ScannedFlagR = false;
            openWindow(variant.window);
        });
    }

    m_mnuTools = item(bar, "mnuTools", QStringLiteral("&Tools"), [] { openWindow(QStringLiteral("VerifyForm")); });
    // The import asks for the archive itself and reports its own failures;
    // it needs no intake window.
    item(bar, "mnuUnzip", QStringLiteral("&UnZip"), [] { runCommand([] { importJobArchive(); }); });

    QMenu *script = menu("mnuScript", QStringLiteral("&Prepare Script"));
    item(script, "mnuScript1", QStringLiteral("EVA Script"), [this] { enterScript(ScriptKind::Eva); });
    item(script, "mnuScript2", QStringLiteral("Rigid Script"), [this] { enterScript(ScriptKind::Rigid); });

    QMenu *help = menu("mnuHelp", QStringLiteral("&Help"));
    item(help, "mnuHelp1", QStringLiteral("Help"), [] { runCommand([] { showHelpBrowser(); }); });
    separator(help, "sep2");
    item(help, "mnuAbout", QStringLiteral("About"), [] { runCommand([] { showAbout(); }); });

    // Kept for its place on the bar; it is never offered.
    menu("mnuTest", QStringLiteral("Test"))->menuAction()->setVisible(false);
    for (const char *name : {"sep3", "sep4", "sep5", "sep6"})
        separator(bar, name);
    // Shows which version is running; there is nothing to choose.
    item(bar, "sep7", QStringLiteral("Version 2.08h"), [] {})->setEnabled(false);
}

void MainForm::enterScript(ScriptKind kind)
{
    runCommand([kind] {
        if (!enterScriptScreen(currentJob(), kind))
            return;
        // Either window takes a record handed over while it was open.
        if (kind == ScriptKind::Rigid)
            openScriptForm2();
        else
            openScriptForm1();
    });
}

void MainForm::buildWorkspace()
{
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);

    // The scan choice (location, folder tree, both scan lists and their
    // "Select" buttons) belongs to the foot views, which it loads.
    m_scanLists = new ScanListsPanel(central);
    column->addWidget(m_scanLists, 1);

    m_combo1 = new QComboBox(central);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo2 = new QComboBox(central);
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    // A record may carry a size the chart does not list (9.5): the lists
    // then show it as their text.
    for (QComboBox *sizes : {m_combo1, m_combo2}) {
        sizes->setEditable(true);
        sizes->setInsertPolicy(QComboBox::NoInsert);
        keepEntryWithText(sizes);
    }
    m_combo3 = new QComboBox(central);
    m_combo3->setObjectName(QStringLiteral("Combo3"));
    m_userLabel = captionFor(m_combo3, QStringLiteral("User"), central);

    auto *row = new QHBoxLayout;
    row->addWidget(captionFor(m_combo1, QStringLiteral("Left Foot Size"), central));
    row->addWidget(m_combo1);
    row->addSpacing(16);
    row->addWidget(captionFor(m_combo2, QStringLiteral("Right Foot Size"), central));
    row->addWidget(m_combo2);
    m_command10 = new QPushButton(QStringLiteral("Sizes"), central);
    m_command10->setObjectName(QStringLiteral("Command10"));
    m_command10->setAccessibleName(m_command10->text());
    row->addWidget(m_command10);
    row->addStretch(1);
    row->addWidget(m_userLabel);
    row->addWidget(m_combo3);
    column->addLayout(row);
    setCentralWidget(central);

    connect(m_combo1, &QComboBox::currentTextChanged, this, [](const QString &text) { currentJob().FootSizeL = text; });
    connect(m_combo2, &QComboBox::currentTextChanged, this, [](const QString &text) { currentJob().FootSizeR = text; });
    connect(m_combo3, &QComboBox::currentTextChanged, this, &MainForm::chooseUser);

    connect(m_command10, &QPushButton::clicked, this, [] { runCommand([] { showFootSizes(); }); });
}

StartupOutcome MainForm::Form_Load(const QString &commandLine)
{
    const StartupResult result = runStartup(currentJob(), commandLine, m_lock);
    if (result.outcome != StartupOutcome::Ready)
        return result.outcome;
    m_combo3->setEnabled(result.configFound);
    m_mnuTools->setEnabled(result.configFound);
    Load_Sizes1();
    Load_Combo3();
    showFolder(currentJob().CurrentFolder);
    ::Set_Status(StartupText::kReady);
    return result.outcome;
}

void MainForm::New_Script()
{
    // The job in hand ends here: a sketch it made for the placeholder client
    // belongs to no job that can be sent.
    removePlaceholderSketches(currentJob());
    newScriptRecord(currentJob());
    Load_Sizes1();
    showNewJob(NewJobRoad::NextScript);
    emit JobEvents::instance().newJobStarted();
    showFolder(currentJob().DataFolder);
    ::Set_Status(StartupText::kReady);
}

void MainForm::showNewJob(NewJobRoad road)
{
    // Only the windows that are loaded: creating one would run its load (and
    // its option table warning) for a window nobody asked for, and its load
    // shows a new job's values when it is opened.
    for (QWidget *window : windowRegistry().loadedWindows())
        if (auto *form = dynamic_cast<NewJobFormResets *>(window))
            form->resetForNewJob(road);
}

bool MainForm::Load_Left_Foot()
{
    return ::Load_Left_Foot();
}

bool MainForm::Load_Right_Foot()
{
    return ::Load_Right_Foot();
}

void MainForm::Load_Sizes1()
{
    const QStringList sizes = sizeListTexts(currentJob());
    refill(m_combo1, sizes);
    refill(m_combo2, sizes);
}

void MainForm::setSizeListTexts(const QString &left, const QString &right)
{
    showEntryText(m_combo1, left);
    showEntryText(m_combo2, right);
}

QString MainForm::sizeListText(Side side) const
{
    return (side == Side::Left ? m_combo1 : m_combo2)->currentText();
}

bool MainForm::selectSizeAtLeast(Side side, double size)
{
    // Searched among this list's own entries: another window's list may
    // come from a style's size table and hold other sizes.
    QComboBox *list = side == Side::Left ? m_combo1 : m_combo2;
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    const int index = firstSizeAtLeast(entries, size);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    return true;
}

void MainForm::refreshFileLists()
{
    m_scanLists->refresh();
}

void MainForm::minimizeMainWindow()
{
    showMinimized();
}

void MainForm::Load_Combo3()
{
    ScriptRecord &job = currentJob();
    const QStringList names = userListNames(job);
    m_combo3->setVisible(!names.isEmpty());
    m_userLabel->setVisible(!names.isEmpty());
    // The first name is the user start-up read, whose folder start-up has
    // settled (the data root when the user's own is missing): filled
    // quietly, the box shows that user without moving the folder.
    const QSignalBlocker quiet(m_combo3);
    m_combo3->clear();
    m_combo3->addItems(names);
    if (!names.isEmpty()) {
        m_combo3->setCurrentIndex(0);
        job.CurrentUser = names.first();
    }
}

void MainForm::chooseUser(const QString &user)
{
    // The user box is the clinic: its folder is where the lists look and
    // where every job, intake, relocation and import from now on works.
    ScriptRecord &job = currentJob();
    job.CurrentUser = user;
    if (user.isEmpty())
        return;
    job.DataFolder = Paths::dataFolderPrefix() + user + u'/';
    showFolder(job.DataFolder);
    // A user shown for another window (its own user box, a relocation) is
    // that window's doing; one chosen here goes to the job in hand as well.
    if (!m_showingUser)
        emit JobEvents::instance().userChosen();
}

void MainForm::Unload_All()
{
    windowRegistry().Unload_All();
}

void MainForm::showFolder(const QString &folder)
{
    const bool shownAlready = m_scanLists->folder() == QDir::cleanPath(folder);
    m_scanLists->setFolder(folder);
    if (shownAlready)
        m_scanLists->refresh();
    currentJob().CurrentFolder = m_scanLists->folder();
}

void MainForm::showUser(const QString &user)
{
    const QScopedValueRollback<bool> showing(m_showingUser, true);
    const int index = m_combo3->findText(user);
    if (index >= 0)
        m_combo3->setCurrentIndex(index);
}

void MainForm::showScanFileCaption(const QString &scanFile)
{
    setWindowTitle(QStringLiteral("Scan File: ") + QDir::toNativeSeparators(scanFile));
}

void MainForm::Set_Status(const QString &text)
{
    m_statusPanel->setText(text);
    // Long operations block the event loop; paint now so the text is seen.
    m_statusPanel->repaint();
}

QString MainForm::statusText() const
{
    return m_statusPanel->text();
}

void MainForm::closeEvent(QCloseEvent *event)
{
    Unload_All();
    event->accept();
    // The program is ending: a new copy may start from here on.
    m_lock.release();
    emit programEnded();
}
