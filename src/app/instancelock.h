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
    enum class State { Acquired, HeldByAnother, Unavailable };

    // The folder the lock is held on: the working folder.
    static QString defaultPath();

    explicit InstanceLock(const QString &folder = defaultPath());
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Unavailable when no lock can be held on the folder at all (for example
    // the working folder is missing): that is not a second copy running.
    State acquire();
    bool isHeld() const;
    void release();

private:
    QString m_folder;
    // The system's handle the lock is held by; -1 (null on Windows) for none.
    qintptr m_handle = -1;
};
