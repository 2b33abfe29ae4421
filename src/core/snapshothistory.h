#pragma once

#include <deque>
#include <utility>

// Undo and redo by whole snapshots of a document: before a change the
// document hands its present state to record(); undo() and redo() swap the
// present state for the step back or forward and keep the one they replace
// on the other side. A snapshot that shares its parts (implicitly shared
// pictures, shared entities) makes a step cost only what changed.
template <typename Snapshot>
class SnapshotHistory
{
public:
    // Keeps `present` as one step back and forgets the steps undone.
    void record(Snapshot present)
    {
        m_undo.push_back(std::move(present));
        m_redo.clear();
    }

    // Each returns false, changing nothing, when there is no step to go to.
    bool undo(Snapshot &present) { return step(m_undo, m_redo, present); }
    bool redo(Snapshot &present) { return step(m_redo, m_undo, present); }

    int undoSteps() const { return int(m_undo.size()); }
    int redoSteps() const { return int(m_redo.size()); }

    void clear()
    {
        m_undo.clear();
        m_redo.clear();
    }

    // Forgets the oldest steps back while `tooMuch()` holds (a bound on what
    // the history keeps); the steps forward stay.
    template <typename TooMuch>
    void dropOldestWhile(TooMuch &&tooMuch)
    {
        while (!m_undo.empty() && tooMuch())
            m_undo.pop_front();
    }

    // At most `steps` steps back, the newest.
    void keepAtMost(int steps)
    {
        dropOldestWhile([&] { return undoSteps() > steps; });
    }

    // Every snapshot kept, the steps back from the oldest, then the steps
    // forward, for a caller that measures what the history holds.
    template <typename Visit>
    void forEachStep(Visit &&visit) const
    {
        for (const Snapshot &snapshot : m_undo)
            visit(snapshot);
        for (const Snapshot &snapshot : m_redo)
            visit(snapshot);
    }

private:
    static bool step(std::deque<Snapshot> &from, std::deque<Snapshot> &to, Snapshot &present)
    {
        if (from.empty())
            return false;
        to.push_back(std::move(present));
        present = std::move(from.back());
        from.pop_back();
        return true;
    }

    std::deque<Snapshot> m_undo, m_redo;
};
