#include "archiveimport.h"

#include "errors.h"
#include "memberprogress.h"
#include "messagetext.h"
#include "paths.h"
#include "prompter.h"
#include "savefile.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "shellservices.h"
#include "workwait.h"
#include "zipreader.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kListedNames = 25;

// An entry's name as it lands and as messages show it: a control character
// (a line break, a tab) would make a file no one can name by hand and break
// the lines of every message that lists it.
QString withoutControls(QString name)
{
    for (QChar &c : name)
        if (c.category() == QChar::Other_Control)
            c = u'_';
    return name;
}

QString lastNamePart(const QString &name)
{
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return withoutControls(name.mid(cut + 1));
}

QString listOf(const QStringList &lines)
{
    QStringList shown = lines.mid(0, kListedNames);
    if (lines.size() > kListedNames)
        shown << QStringLiteral("... and %1 more").arg(lines.size() - kListedNames);
    return messageLines(shown);
}

struct PlannedFile
{
    const ZipEntry *entry = nullptr;
    QString target;
    bool exists = false;
};

// The folder the archive unpacks into, made when it is missing.
QDir importFolder(const QString &folder)
{
    if (folder.trimmed().isEmpty())
        throw SolvaneError(ErrorNumber::FileNotFound, QStringLiteral("No data folder is set to unpack into"));
    if (!QDir().mkpath(folder))
        throw SolvaneError(ErrorNumber::FileWrite, QStringLiteral("Cannot create the folder ") + folder);
    return QDir(folder);
}

// Decides every entry before anything is written, so that the one question
// covers all of them: each regular file under the last part of its name,
// the others listed in `skipped` with the reason.
QList<PlannedFile> planImport(const ZipReader &reader, const QDir &target, QStringList &skipped)
{
    QList<PlannedFile> plan;
    QSet<QString> takenNames;
    auto skip = [&](const ZipEntry &entry, const QString &why) {
        skipped << (entry.name.isEmpty() ? QStringLiteral("(no name)") : withoutControls(entry.name))
                       + QStringLiteral(" (") + why + u')';
    };
    for (const ZipEntry &entry : reader.entries()) {
        const QString leaf = lastNamePart(entry.name);
        if (entry.isFolder) {
            skip(entry, QStringLiteral("folder"));
        } else if (entry.isLink) {
            skip(entry, QStringLiteral("link"));
        } else if (entry.isEncrypted) {
            skip(entry, QStringLiteral("encrypted"));
        } else if (leaf.isEmpty() || leaf == u"." || leaf == u"..") {
            skip(entry, QStringLiteral("no file name"));
        } else if (takenNames.contains(leaf.toLower())) {
            skip(entry, QStringLiteral("same name as an earlier entry"));
        } else {
            takenNames.insert(leaf.toLower());
            PlannedFile file{&entry, target.filePath(leaf), false};
            const QFileInfo existing(file.target);
            if (existing.isSymLink() || existing.isDir()) {
                skip(entry, QStringLiteral("a folder or link of that name is in the way"));
                continue;
            }
            file.exists = existing.exists();
            plan << file;
        }
    }
    return plan;
}

// The one question about the files that exist already: Yes replaces them,
// No keeps them, Cancel (none) imports nothing.
std::optional<bool> askToReplace(const QList<PlannedFile> &plan, const QString &folder)
{
    QStringList existingNames;
    for (const PlannedFile &file : plan)
        if (file.exists)
            existingNames << QFileInfo(file.target).fileName();
    if (existingNames.isEmpty())
        return true;
    const Prompter::Answer answer =
        UI().message(messageLines({QStringLiteral("These files already exist in ") + messagePath(folder) + u':',
                                   QString(), listOf(existingNames), QString(),
                                   QStringLiteral("Replace them with the files from the archive?")}),
                     QStringLiteral("UnZip"), Prompter::Icon::Question, Prompter::Buttons::YesNoCancel);
    if (answer == Prompter::Answer::Cancel)
        return std::nullopt;
    return answer == Prompter::Answer::Yes;
}

[[noreturn]] void cannotWrite(const SaveFile &out)
{
    throw SolvaneError(ErrorNumber::FileWrite, writeFailureText(messagePath(out.fileName()), out.errorString()));
}

// Writes the files on a thread of their own, so the windows keep painting
// while the status line names each file and how much of it is out. A job
// is whole or not at all: every file goes to a temporary first, and only
// when all of them are whole on the disk do they take their names, so a
// failure leaves each file in the folder as it was. Returns the paths written.
QStringList extractTogether(const ZipReader &reader, const QList<const PlannedFile *> &files)
{
    QStringList names;
    for (const PlannedFile *file : files)
        names << withoutControls(file->entry->name);
    MemberProgress progress(QStringLiteral("Extracting File..."), names, Set_Status);
    std::vector<std::unique_ptr<SaveFile>> written;
    waitForWork(
        [&] {
            for (qsizetype i = 0; i < files.size(); ++i) {
                const PlannedFile &file = *files.at(i);
                auto out = std::make_unique<SaveFile>(file.target);
                if (!out->open(QIODevice::WriteOnly))
                    cannotWrite(*out);
                const double size = std::max<double>(1, static_cast<double>(file.entry->size));
                try {
                    reader.extract(*file.entry, *out,
                                   [&](quint64 done) { progress.share(i, static_cast<double>(done) / size); });
                } catch (const SolvaneError &) {
                    // The disk's own reason for the file, by its full path;
                    // anything else is the archive's, which says so itself.
                    if (out->failed())
                        cannotWrite(*out);
                    throw;
                }
                // Through to the disk and let go of now: a full disk shows at
                // this file, and a job of many files holds none of them open.
                if (!out->finish())
                    cannotWrite(*out);
                written.push_back(std::move(out));
                progress.done(i);
            }
            QList<SaveFile *> together;
            for (const auto &out : written)
                together << out.get();
            commitTogether(together);
        },
        [&] { progress.tell(); });
    QStringList targets;
    for (const PlannedFile *file : files)
        targets << file->target;
    return targets;
}

void tellSkipped(const QString &zipPath, const QStringList &skipped)
{
    if (skipped.isEmpty())
        return;
    UI().message(messageLines({QStringLiteral("These entries of ") + messagePath(zipPath)
                                   + QStringLiteral(" were not extracted:"),
                               QString(), listOf(skipped)}),
                 QStringLiteral("UnZip"), Prompter::Icon::Warning);
}

} // namespace

ArchiveImportResult importJobArchive()
{
    Prompter::FileRequest request;
    request.title = QStringLiteral("Select a ZIP File");
    request.folder = Paths::dataRoot();
    request.filter = QStringLiteral("ZIP File (*.Zip)|*.Zip|All Files (*.*)|*.*");
    request.defaultExtension = QStringLiteral("Zip");
    const QString chosen = UI().openFile(request);
    if (chosen.isEmpty()) {
        ArchiveImportResult result;
        result.cancelled = true;
        return result;
    }
    const QString folder = currentJob().DataFolder;
    ArchiveImportResult result = importJobArchive(chosen, folder);
    if (result.cancelled)
        return result;
    // The scan lists show what arrived at once, when they show that folder.
    if (ShellServices *shell = shellServices())
        shell->refreshFileLists();
    tellWhatWasImported(result, folder);
    return result;
}

void tellWhatWasImported(const ArchiveImportResult &result, const QString &folder)
{
    QStringList names;
    for (const QString &path : result.extracted)
        names << QFileInfo(path).fileName();
    QStringList lines;
    if (names.isEmpty()) {
        lines << QStringLiteral("No File was Imported from ") + messagePath(result.archive);
    } else {
        lines << (names.size() == 1 ? QStringLiteral("1 File was Imported into ")
                                    : QString::number(names.size()) + QStringLiteral(" Files were Imported into "))
                     + messagePath(QDir::cleanPath(folder)) + u':'
              << QString() << listOf(names);
    }
    UI().message(messageLines(lines), QStringLiteral("UnZip"), Prompter::Icon::Information);
}

ArchiveImportResult importJobArchive(const QString &zipPath)
{
    return importJobArchive(zipPath, currentJob().DataFolder);
}

ArchiveImportResult importJobArchive(const QString &zipPath, const QString &folder)
{
    ArchiveImportResult result;
    result.archive = zipPath;
    Set_Status(QStringLiteral("UnPacking Job...") + zipPath);
    const QDir target = importFolder(folder);
    const ZipReader reader(zipPath);

    const QList<PlannedFile> plan = planImport(reader, target, result.skipped);
    const std::optional<bool> replace = askToReplace(plan, folder);
    if (!replace) {
        result.cancelled = true;
        Set_Status(QStringLiteral("Ready"));
        return result;
    }
    QList<const PlannedFile *> writing;
    for (const PlannedFile &file : plan) {
        if (file.exists && !*replace)
            result.kept << file.target;
        else
            writing << &file;
    }
    result.extracted = extractTogether(reader, writing);

    tellSkipped(zipPath, result.skipped);
    Set_Status(QStringLiteral("Ready"));
    return result;
}
