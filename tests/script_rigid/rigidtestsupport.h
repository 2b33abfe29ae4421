/*
 * Builds the common set-up for the rigid window tests. Creating a RigidFixture installs the shell,
 * drawing-pane and clock hooks, registers the rigid windows, writes a small option table and puts
 * a known job into currentJob(); its destructor clears those hooks again. Tests create one per
 * test function, call open() for the ScriptForm2 window and settle() to let closed windows be
 * deleted.
 */
#pragma once

#include "countingpane.h"
#include "drawingpanetab.h"
#include "fakeshell.h"
#include "scriptedprompter.h"
#include "scriptform2.h"
#include "testhome.h"

#include "clock.h"
#include "rigidhooks.h"
#include "scriptrecord.h"
#include "sizechart.h"
#include "windowregistry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

#include <memory>

// One private working folder with the rigid table, a scripted prompter, a
// fake main window, a counting drawing pane, a fixed clock and a job as
// start-up leaves it.
struct RigidFixture
{
    TestHome home;
    std::shared_ptr<ScriptedPrompter> prompter = ScriptedPrompter::install();
    FakeShell shell;
    std::shared_ptr<CountingPane> pane = std::make_shared<CountingPane>();
    // The clock hook returns this fixed moment, so anything stamped with the time is the same on
    // every run.
    QDateTime now{QDate(2026, 12, 8), QTime(9, 30, 15)};

    explicit RigidFixture(bool withTable = true)
    {
        // The registry is emptied before the rigid windows are registered, so no window or factory
        // from an earlier test is left.
        windowRegistry().reset();
        registerRigidWindows();
        setShell(&shell);
        setDrawingPaneHook(pane);
        // The source captures this, so the destructor must clear it before the fixture is gone.
        Clock::setSource([this] { return now; });
        // Passing false leaves the folder without a table, for tests of the lists used when none
        // is found.
        if (withTable)
            home.write(QStringLiteral("Solvane_Rigids.Tbl"),
                       "Rigid Options\r\n1,Styles\r\nStandard\r\n2,Materials\r\nCarbon (2 mm)\r\nNylon (3 mm)\r\n"
                       "1,Top Covers\r\nVinyl Black\r\n1,Options\r\nOption A\r\n");
        // The whole record is reset first, so no field from an earlier test carries over.
        currentJob() = ScriptRecord{};
        ScriptRecord &job = currentJob();
        job.OperatorCode = QStringLiteral("AB");
        job.ScannerId = QStringLiteral("A0000");
        job.JobCounter = 42;
        job.CurrentUser = QStringLiteral("ClinicA");
        job.UserList = QStringLiteral("ClinicA");
        job.CurrentFolder = home.path(QStringLiteral("Data"));
        job.DataFolder = job.CurrentFolder + u'/';
        job.LeftScanFile = job.RightScanFile = QStringLiteral("None");
        job.LeftGraphicFile = job.RightGraphicFile = QStringLiteral("None");
        job.JobImageFile = QStringLiteral("None");
        job.ClientFirstName = QStringLiteral("FirstName");
        job.ClientSurname = QStringLiteral("Surname");
        job.PdfFile = QStringLiteral("None");
        Set_Default_Sizes(job);
        // Set after Set_Default_Sizes, so both feet start at "0" whatever defaults it chose.
        job.FootSizeL = job.FootSizeR = QStringLiteral("0");
    }

    ~RigidFixture()
    {
        windowRegistry().reset();
        setShell(nullptr);
        setPrompter(nullptr);
        setDrawingPaneHook(nullptr);
        setRigidJobCommands(nullptr);
        Clock::setSource({});
    }

    ScriptForm2 *open() { return openScriptForm2(); }

    // Closed windows go at the next turn of the event loop.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};
