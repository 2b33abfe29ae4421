#pragma once

#include "scriptrecord.h"
#include "shellservices.h"

#include <QString>
#include <QStringList>

#include <functional>

// The main window as the other windows see it: it records each call and
// changes nothing but what a test gives it to change.
class FakeShell : public ShellServices
{
public:
    QStringList calls;
    std::function<void()> onNewScript;

    void New_Script() override
    {
        calls << QStringLiteral("New_Script");
        if (onNewScript)
            onNewScript();
    }
    void showNewJob(NewJobRoad road) override
    {
        calls << (road == NewJobRoad::NewClient ? QStringLiteral("showNewJob NewClient")
                                                : QStringLiteral("showNewJob NextScript"));
    }
    // What the loads answer: false plays a scan the view refuses.
    bool loadsFeet = true;
    bool Load_Left_Foot() override
    {
        calls << QStringLiteral("Load_Left_Foot");
        return loadsFeet;
    }
    bool Load_Right_Foot() override
    {
        calls << QStringLiteral("Load_Right_Foot");
        return loadsFeet;
    }
    void Load_Sizes1() override { calls << QStringLiteral("Load_Sizes1"); }
    void setSizeListTexts(const QString &left, const QString &right) override
    {
        calls << QStringLiteral("setSizeListTexts %1 %2").arg(left, right);
    }
    // What the size lists show; tests set them.
    QString sizeListTexts[2];
    QString sizeListText(Side side) const override { return sizeListTexts[side.index()]; }
    // The entries of the size lists, when a test gives them: a selection
    // among them shows the entry and, as the main window's lists do, puts it
    // into the job's foot size.
    QStringList sizeEntries[2];
    bool selectSizeAtLeast(Side side, double size) override
    {
        calls << QStringLiteral("selectSizeAtLeast %1 %2").arg(side.index()).arg(size);
        const int s = side.index();
        const int index = firstSizeAtLeast(sizeEntries[s], size);
        if (index < 0)
            return false;
        sizeListTexts[s] = sizeEntries[s][index];
        (s == 0 ? currentJob().FootSizeL : currentJob().FootSizeR) = sizeListTexts[s];
        return true;
    }
    void refreshFileLists() override { calls << QStringLiteral("refreshFileLists"); }
    void showFolder(const QString &folder) override { calls << QStringLiteral("showFolder ") + folder; }
    void showUser(const QString &user) override { calls << QStringLiteral("showUser ") + user; }
    void minimizeMainWindow() override { calls << QStringLiteral("minimizeMainWindow"); }
    // The caption the main window would show.
    QString caption;
    void showScanFileCaption(const QString &scanFile) override
    {
        caption = QStringLiteral("Scan File: ") + scanFile;
        calls << QStringLiteral("showScanFileCaption ") + scanFile;
    }
};
