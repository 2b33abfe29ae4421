#pragma once

#include "softtestsupport.h"

#include "installdata.h"
#include "modalanswer.h"
#include "programparts.h"
#include "zipreader.h"

#include "scriptrecord.h"
#include "shellhelpers.h"
#include "textfile.h"

#include <QDir>
#include <QPushButton>

// A job as the laboratory gets it: its archive, its members and its record.
struct SentJob
{
    QString archive;
    QStringList members;
    QStringList record;
};

// The soft window with the program's parts joined, in a working folder with
// the drawing tools' data and a main configuration: a clinic's desk.
struct SoftDesk
{
    SoftFixture fx;

    SoftDesk()
    {
        windowRegistry().reset();
        joinProgramParts();
        setWaitSkipped(true);
        installdata::writeMissing(fx.home.root());
        fx.home.write(QStringLiteral("Solvane.Cfg"), "AB\r\nA0000\r\n0041\r\nClinicA\r\n");
    }

    // "Submit Job to Laboratory", no measurement asked, the order accepted,
    // not sent now: what was packed (nothing when the order never came up).
    SentJob submit(QWidget *form)
    {
        currentJob().CastModeFlag = true;
        ModalAnswer accept("OptionForm", "Command2");
        form->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        SentJob sent;
        const QStringList archives = QDir(fx.home.path(QStringLiteral("Jobs"))).entryList({"*.Zip"}, QDir::Files);
        if (accept.shown != 1 || archives.size() != 1)
            return sent;
        sent.archive = fx.home.path(QStringLiteral("Jobs/") + archives[0]);
        const ZipReader zip(sent.archive);
        for (const ZipEntry &entry : zip.entries()) {
            sent.members << entry.name;
            if (entry.name.endsWith(QLatin1String(".Csv")))
                sent.record = textfile::splitLines(textfile::decode1252(zip.read(entry)));
        }
        return sent;
    }
};
