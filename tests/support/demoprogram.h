#pragma once

// The program as main() joins it, in a working folder prepared as
// tools/run.sh prepares the demo one, with the demo scanner and senders.
// Tests that use it link solvane_program and define SOLVANE_MAKE_SAMPLES
// (the sample maker the demo scanner takes its feet from).

#include "mainwindow.h"
#include "programparts.h"
#include "scriptedprompter.h"
#include "shellhelpers.h"
#include "testhome.h"
#include "windowregistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <memory>

// A working folder as tools/run.sh prepares it, with the demo scanner, and
// the program's parts joined. A test that uses it defines
// SOLVANE_MAKE_SAMPLES (the sample maker the demo scanner runs).
inline bool prepareDemoHome(const TestHome &home)
{
    setWaitSkipped(true);
    home.write("Solvane.Cfg", "DEMO\r\nA0000\r\n0001\r\nDemoClinic\r\n");
    home.write("Podiatrist.Cfg", "Podiatrists\r\nDr Ann Lee\r\nEnd\r\n");
    QDir().mkpath(home.path("Data/DemoClinic"));
    const QString source = qEnvironmentVariable("SOLVANE_TEST_SOURCE_DIR");
    for (const char *name : {"Solvane.Tbl", "Solvane_Rigids.Tbl", "Help_Links.Cfg"})
        if (!QFile::copy(source + "/tools/demo-home/" + name, home.path(name)))
            return false;
    QProcess install;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SOLVANE_MAKE_SAMPLES", SOLVANE_MAKE_SAMPLES);
    install.setProcessEnvironment(env);
    install.start("bash", {source + "/tools/demo-standins.sh", home.root()});
    if (!install.waitForFinished(60000) || install.exitCode() != 0) {
        qWarning("demo-standins.sh: %s", install.readAllStandardError().constData());
        return false;
    }
    windowRegistry().reset();
    joinProgramParts();
    return true;
}

// The program in such a folder, its prompter scripted; start() runs the main
// window's load.
struct DemoProgram
{
    TestHome home;
    std::shared_ptr<ScriptedPrompter> ui = ScriptedPrompter::install();
    bool prepared = prepareDemoHome(home);
    MainForm window;

    bool start() { return prepared && window.Form_Load(QString()) == StartupOutcome::Ready; }
};
