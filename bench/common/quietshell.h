#pragma once
// A main window that does nothing, for benchmarks of windows that call on it;
// a benchmark overrides what its window needs.

#include "shellservices.h"

#include <QString>

namespace bench {

class QuietShell : public ShellServices
{
public:
    void New_Script() override {}
    void showNewJob(NewJobRoad) override {}
    bool Load_Left_Foot() override { return true; }
    bool Load_Right_Foot() override { return true; }
    void Load_Sizes1() override {}
    void setSizeListTexts(const QString &, const QString &) override {}
    QString sizeListText(Side) const override { return {}; }
    bool selectSizeAtLeast(Side, double) override { return true; }
    void refreshFileLists() override {}
    void showFolder(const QString &) override {}
    void showUser(const QString &) override {}
    void minimizeMainWindow() override {}
    void showScanFileCaption(const QString &) override {}
};

} // namespace bench
