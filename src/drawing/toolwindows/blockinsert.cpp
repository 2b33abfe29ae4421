/*
 * Keeps at most one pending block insert, held in a static QPointer. armBlockInsert replaces any
 * earlier one, arms a pick on the target view and brings that view forward with focus. The pending
 * object waits for the view's armedPick signal to insert the block, or its pickCancelled signal to
 * remove itself. It is also a child of the view, so it goes when the view does and the QPointer
 * becomes null.
 */
#include "blockinsert.h"

#include "drawing.h"
#include "drawinghost.h"
#include "drawingsetup.h"
#include "drawingstate.h"
#include "drawingview.h"
#include "prompter.h"

#include <QPointer>
#include <QWidget>

namespace {

// Lives as a child of the target view, so it goes with the view.
class PendingBlockInsert : public QObject
{
public:
    PendingBlockInsert(const DrawingTarget &target, const QString &blockFile)
        : QObject(target.view),
          m_host(target.host),
          m_view(target.view),
          m_file(blockFile)
    {
        connect(m_view, &cad::DrawingView::armedPick, this, &PendingBlockInsert::insertAt);
        connect(m_view, &cad::DrawingView::pickCancelled, this, &QObject::deleteLater);
    }

    cad::DrawingView *view() const { return m_view; }

private:
    void insertAt(QPointF point)
    {
        // Deferred deletion removes the object whether or not the insert succeeds, while its
        // members stay valid for the lambda below.
        deleteLater();
        runCommand([&] {
            m_host->drawing().checkpoint();
            Insert_Foot_Block(*m_host, m_file, point.x(), point.y(), 0.0, 1.0);
            m_host->redraw();
            m_host->runDrawingCommand(911);
        });
    }

    DrawingHost *m_host;
    cad::DrawingView *m_view;
    QString m_file;
};

QPointer<PendingBlockInsert> &pending()
{
    // A QPointer clears itself when the object is deleted, whether by deleteLater or along with
    // its view.
    static QPointer<PendingBlockInsert> p;
    return p;
}

} // namespace

void armBlockInsert(const DrawingTarget &target, const QString &blockFile)
{
    if (PendingBlockInsert *old = pending()) {
        cad::DrawingView *oldView = old->view();
        // Deleting it first drops its connections, so cancelling the old view's pick no longer
        // reaches it.
        delete old;
        oldView->cancelPick();
    }
    pending() = new PendingBlockInsert(target, blockFile);
    // Cleared so the view's pick event records this pick.
    drawingState().PickFlag = false;
    target.view->armPick();
    // The point is picked there next: that window comes forward, and Esc in
    // its view cancels.
    QWidget *window = target.view->window();
    window->raise();
    window->activateWindow();
    target.view->setFocus(Qt::OtherFocusReason);
}

bool blockInsertWaiting()
{
    PendingBlockInsert *p = pending();
    // A block waits only while the pending object exists and its view's pick is still armed.
    return p && p->view()->pickIsArmed();
}
