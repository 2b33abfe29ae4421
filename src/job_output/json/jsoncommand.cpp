/*
 * Runs the "Write JSON File" command inside runCommand: it asks for a save path through UI(), and
 * only when a path comes back does it show that path in the status line and write currentJob() as
 * the JSON record.
 */
#include "jsoncommand.h"

#include "jsonrecord.h"
#include "paths.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"

#include <QDir>

void writeJsonFile()
{
    runCommand([] {
        Prompter::FileRequest request;
        request.title = QStringLiteral("Select a JSON File");
        request.folder = Paths::dataRoot();
        request.fileName = QStringLiteral("Test_File");
        request.filter = QStringLiteral("JSON File (*.Json)|*.Json|All Files (*.*)|*.*");
        request.defaultExtension = QStringLiteral("Json");
        const QString path = UI().saveFile(request);
        // An empty path means the dialog was cancelled, so no file is touched and the status line
        // keeps its text.
        if (path.isEmpty())
            return;
        Set_Status(QStringLiteral("Writing Job...") + QDir::toNativeSeparators(path));
        Write_JSON(currentJob(), path);
    });
}
