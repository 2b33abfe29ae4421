#pragma once

#include "pickupview.h"

#include <QFile>
#include <QStringList>

#include <functional>
#include <stdexcept>

// Foot views that record what the pick-ups ask of them, one line a call
// ("L loadModelFile <path>"). A call named in `failOn` fails as a file
// error would; `onLoad` looks at the scan as the view reads it.
class FakePickupViews : public PickupViews
{
public:
    QStringList calls;
    QString failOn; // "R saveCapture"
    std::function<void(const QString &)> onLoad;

    PickupView &footView(Side side) override { return side == Side::Left ? m_left : m_right; }

    // The calls of one side, without the side letter.
    QStringList callsOf(QChar side) const
    {
        QStringList out;
        for (const QString &c : calls)
            if (c.startsWith(side))
                out << c.mid(2);
        return out;
    }

private:
    class View : public PickupView
    {
    public:
        View(FakePickupViews &owner, QChar side)
            : m_owner(owner),
              m_side(side)
        {}
        void loadModelFile(const QString &path) override
        {
            call("loadModelFile", path);
            if (!QFile::exists(path))
                throw std::runtime_error("no such scan");
            if (m_owner.onLoad)
                m_owner.onLoad(path);
        }
        void setCaption(const QString &path) override { call("setCaption", path); }
        void smooth() override { call("Smooth"); }
        void showNormal() override { call("showNormal"); }
        void writeInitialSnapshot() override { call("writeInitialSnapshot"); }
        void saveModel(const QString &path) override { call("saveModel", path); }
        void ViewBottom() override { call("ViewBottom"); }
        void saveCapture(const QString &jpegPath) override { call("saveCapture", jpegPath); }

    private:
        void call(const QString &name, const QString &argument = {})
        {
            m_owner.calls << QString(m_side) + u' ' + name + (argument.isEmpty() ? QString() : u' ' + argument);
            if (m_owner.failOn == QString(m_side) + u' ' + name)
                throw std::runtime_error("the view failed as asked");
        }
        FakePickupViews &m_owner;
        QChar m_side;
    };
    View m_left{*this, u'L'};
    View m_right{*this, u'R'};
};

// The intake window: its status texts, scan-name boxes and focus.
class FakePickupWindow : public PickupWindow
{
public:
    QStringList statuses;
    QStringList scanNames;
    int focused = 0;

    void ShowStatus(const QString &text) override { statuses << text; }
    void showScanNames(const QString &left, const QString &right) override { scanNames = {left, right}; }
    void takeFocus() override { ++focused; }
};
