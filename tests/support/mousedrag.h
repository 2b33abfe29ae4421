#pragma once
// A drag as a hand makes it: the button goes down at the first point, the
// pointer passes through the others in small steps (so a drawn outline
// takes every corner), and the button comes up at the last.

#include <QList>
#include <QPoint>
#include <QTest>
#include <QWidget>

inline void dragThrough(QWidget *widget, const QList<QPoint> &points, Qt::MouseButton button = Qt::LeftButton,
                        Qt::KeyboardModifiers modifiers = {})
{
    QTest::mousePress(widget, button, modifiers, points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(widget, points[i - 1] + (points[i] - points[i - 1]) * step / 8);
    QTest::mouseRelease(widget, button, modifiers, points.last());
}
