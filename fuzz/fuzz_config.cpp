// The settings files read at start-up: "Solvane.Cfg" (operator, scanner id,
// job counter, users), the name lists ("Podiatrist.Cfg", "Clinic.Cfg"),
// and the archive and NAS folders ("FSmenu.Cfg", "NAS.Cfg"). Each input is
// read as every one of them.
#include "fuzz_home.h"
#include "mainconfig.h"
#include "namelists.h"
#include "scriptrecord.h"
#include "startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    for (const char *name : {"Solvane.Cfg", "Podiatrist.Cfg", "FSmenu.Cfg", "NAS.Cfg"})
        fuzzhome::put(QString::fromLatin1(name), data, size);

    ScriptRecord job;
    try {
        if (takeMainConfig(job, {QStringLiteral("A0000"), true}) != MainConfigSource::Read)
            fuzzhome::fail("a main configuration file that is there was not found");
        // What it gave is written back the same way it is read.
        writeMainConfig(job);
        ScriptRecord again;
        takeMainConfig(again, {QStringLiteral("A0000"), true});
        if (again.JobCounter != job.JobCounter)
            fuzzhome::fail("the counter written back reads as another number");
        userListNames(job);
        userComboNames(job);
    } catch (const SolvaneError &) {}

    const QStringList names = readNameList(fuzzhome::path(QStringLiteral("Podiatrist.Cfg")));
    if (names.contains(QStringLiteral("End")))
        fuzzhome::fail("a name list runs past its \"End\"");
    if (nameListItems(QStringLiteral("podiatrist.cfg")).isEmpty())
        fuzzhome::fail("a name combo offers nothing");

    job.DataFolder = fuzzhome::path(QStringLiteral("Data/"));
    Read_Network(job);
    if (job.ArchiveFolder.isEmpty())
        fuzzhome::fail("no archive folder");
    readNasFolder(job);
    return 0;
}
