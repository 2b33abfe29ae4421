#pragma once

#include <QString>

// Keeps a second copy of the program from working on the same working folder.
// The lock is one the system keeps for the running process on the working
// folder itself: nothing is written for it, so a full disk neither lets a
// second copy in nor keeps the first one out, and it ends with the process
// however the process ends, so a copy that crashed leaves nothing behind.
class InstanceLock
{
public:
    enum class State { Acquired, HeldByAnother, Unavailable, Refused };

    // The folder the lock is held on: the working folder.
    static QString defaultPath();

    explicit InstanceLock(const QString &folder = defaultPath());
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Unavailable when the working folder is not there (nothing can work in
    // it); Refused when the folder is there but no lock can be held on it
    // (a folder that cannot be opened, a system that keeps no locks).
    // Neither is a second copy running.
    State acquire();
    bool isHeld() const;
    void release();

    QString folder() const { return m_folder; }
    // The system's reason why the last acquire() held nothing but found no
    // other copy ("Permission denied"); empty after any other outcome.
    QString failureReason() const { return m_failureReason; }

private:
    QString m_folder;
    // The system's handle the lock is held by; -1 (null on Windows) for none.
    qintptr m_handle = -1;
    QString m_failureReason;
};
