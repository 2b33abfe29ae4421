#include "instancelock.h"

#include "paths.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <string>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

QString InstanceLock::defaultPath()
{
    return Paths::root();
}

InstanceLock::InstanceLock(const QString &folder)
    : m_folder(folder)
{}

InstanceLock::~InstanceLock()
{
    release();
}

#ifdef Q_OS_WIN

// Windows keeps no lock on a folder; a mutex named after the working folder
// does the same: it needs no disk, and the system ends it with the process.
InstanceLock::State InstanceLock::acquire()
{
    if (isHeld())
        return State::Acquired;
    const QByteArray key =
        QCryptographicHash::hash(QDir::cleanPath(m_folder).toCaseFolded().toUtf8(), QCryptographicHash::Sha1).toHex();
    const std::wstring name = L"Local\\Solvane-" + QString::fromLatin1(key).toStdWString();
    m_failureReason.clear();
    if (!QFileInfo(m_folder).isDir())
        return State::Unavailable;
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex) {
        m_failureReason = qt_error_string(int(::GetLastError()));
        return State::Refused;
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return State::HeldByAnother;
    }
    m_handle = reinterpret_cast<qintptr>(mutex);
    return State::Acquired;
}

bool InstanceLock::isHeld() const
{
    return m_handle != -1;
}

void InstanceLock::release()
{
    if (isHeld())
        ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
    m_handle = -1;
}

#else

InstanceLock::State InstanceLock::acquire()
{
    if (isHeld())
        return State::Acquired;
    // The folder is only opened to be locked. The handle is not handed to the
    // programs we start: a companion left running would hold the lock after
    // this copy ended.
    m_failureReason.clear();
    const int handle = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        const int error = errno;
        if (error == ENOENT)
            return State::Unavailable;
        m_failureReason = qt_error_string(error);
        return State::Refused;
    }
    int result = 0;
    do {
        result = ::flock(handle, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(handle);
        if (error == EWOULDBLOCK)
            return State::HeldByAnother;
        m_failureReason = qt_error_string(error);
        return State::Refused;
    }
    m_handle = handle;
    return State::Acquired;
}

bool InstanceLock::isHeld() const
{
    return m_handle >= 0;
}

void InstanceLock::release()
{
    if (isHeld())
        ::close(static_cast<int>(m_handle));
    m_handle = -1;
}

#endif
