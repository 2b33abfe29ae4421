#include "diskfile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace disk {
namespace {

// errno when the call set one; `fallback` when it failed without a reason.
int errnoOr(int fallback)
{
    return errno != 0 ? errno : fallback;
}

// Large pieces go straight to the disk; smaller ones are gathered up to this.
constexpr std::size_t kGather = std::size_t(256) << 10;

Disk &realDisk()
{
    static Disk disk;
    return disk;
}

Disk *&installed()
{
    static Disk *disk = nullptr;
    return disk;
}

std::string randomLetters()
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, int(sizeof kLetters) - 2);
    std::string letters(6, 'X');
    for (char &c : letters)
        c = kLetters[pick(generator)];
    return letters;
}

std::string displayPath(Path path)
{
    return path.make_preferred().string();
}

bool endsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && std::equal(end.begin(), end.end(), text.end() - end.size(), [](char a, char b) {
               return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
           });
}

bool isRandomPart(std::string_view text)
{
    return text.size() == 6
           && std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum((unsigned char)c); });
}

} // namespace

int Disk::create(const Path &path, OpenFile &file)
{
    errno = 0;
#ifdef _WIN32
    const int handle = ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    const int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
    if (handle < 0)
        return errnoOr(EIO);
    file = {handle, path};
    return 0;
}

int Disk::open(const Path &path, OpenFile &file)
{
    errno = 0;
#ifdef _WIN32
    const int handle = ::_wopen(path.c_str(), _O_RDWR | _O_BINARY);
#else
    // Writing is asked only because some systems refuse to flush a file open
    // for reading; a file we may only read is flushed all the same.
    int handle = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (handle < 0 && (errno == EACCES || errno == EROFS || errno == EISDIR))
        handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#endif
    if (handle < 0)
        return errnoOr(EIO);
    file = {handle, path};
    return 0;
}

int Disk::write(const OpenFile &file, std::uint64_t offset, const char *data, std::size_t size)
{
    while (size > 0) {
        errno = 0;
#ifdef _WIN32
        if (::_lseeki64(file.handle, static_cast<__int64>(offset), SEEK_SET) < 0)
            return errnoOr(EIO);
        const auto written =
            ::_write(file.handle, data, static_cast<unsigned int>(std::min<std::size_t>(size, 1 << 30)));
#else
        const auto written = ::pwrite(file.handle, data, size, static_cast<off_t>(offset));
#endif
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errnoOr(EIO);
        }
        if (written == 0)
            return ENOSPC; // no progress and no reason: the disk took nothing more
        data += written;
        offset += static_cast<std::uint64_t>(written);
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int Disk::sync(const OpenFile &file)
{
    errno = 0;
#ifdef _WIN32
    return ::_commit(file.handle) == 0 ? 0 : errnoOr(EIO);
#else
    return ::fsync(file.handle) == 0 ? 0 : errnoOr(EIO);
#endif
}

int Disk::close(OpenFile &file)
{
    if (file.handle < 0)
        return 0;
    errno = 0;
#ifdef _WIN32
    const int result = ::_close(file.handle);
#else
    const int result = ::close(file.handle);
#endif
    file.handle = -1;
    // Some file systems only report a failed write when the file is closed.
    return result == 0 ? 0 : errnoOr(EIO);
}

int Disk::syncFolder(const Path &folder)
{
#ifdef _WIN32
    // The file system keeps its own folder entries safe.
    (void)folder;
    return 0;
#else
    errno = 0;
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return errnoOr(EIO);
    const int result = ::fsync(handle) == 0 ? 0 : errnoOr(EIO);
    ::close(handle);
    return result;
#endif
}

int Disk::rename(const Path &from, const Path &to)
{
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return ec.value();
}

int Disk::link(const Path &from, const Path &to)
{
    std::error_code ec;
    std::filesystem::create_hard_link(from, to, ec);
    return ec.value();
}

int Disk::remove(const Path &path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return ec.value();
}

Disk &Current_Disk()
{
    Disk *disk = installed();
    return disk ? *disk : realDisk();
}

Disk *Install_Disk(Disk *disk)
{
    return std::exchange(installed(), disk);
}

std::string Error_Text(int error)
{
    return std::strerror(error);
}

DiskError::DiskError(std::string action, Path path, int error)
    : std::runtime_error(action + ' ' + displayPath(path) + ": " + Error_Text(error)),
      m_action(std::move(action)),
      m_path(std::move(path)),
      m_error(error)
{}

WholeFile::WholeFile(Path target)
    : m_target(std::move(target))
{
    const Path folder = m_target.parent_path();
    const std::string name = m_target.filename().string();
    for (int attempt = 0;; ++attempt) {
        Path temporary = folder / (name + '.' + randomLetters() + ".partial~");
        const int error = Current_Disk().create(temporary, m_file);
        if (error == 0)
            break;
        if (error != EEXIST || attempt == 100)
            throw DiskError("Cannot create", m_target, error);
    }
#ifndef _WIN32
    // A file written again keeps who may read it.
    struct stat old
    {};
    if (::stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(m_file.handle, old.st_mode & 07777);
#endif
}

WholeFile::~WholeFile()
{
    discard();
}

void WholeFile::write(std::string_view bytes)
{
    writeAt(m_bufferAt + m_buffer.size(), bytes);
}

void WholeFile::writeAt(std::uint64_t offset, std::string_view bytes)
{
    if (m_error != 0)
        throw DiskError("Cannot write", m_target, m_error);
    if (m_file.handle < 0)
        throw DiskError("Cannot write", m_target, EBADF);
    if (offset != m_bufferAt + m_buffer.size() || m_buffer.size() + bytes.size() > kGather)
        flush();
    if (m_buffer.empty())
        m_bufferAt = offset;
    if (bytes.size() >= kGather) {
        if (const int error = Current_Disk().write(m_file, offset, bytes.data(), bytes.size()))
            fail("Cannot write", error);
        m_bufferAt = offset + bytes.size();
    } else {
        m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
    }
    m_size = std::max<std::uint64_t>(m_size, offset + bytes.size());
}

void WholeFile::flush()
{
    if (m_buffer.empty())
        return;
    const int error = Current_Disk().write(m_file, m_bufferAt, m_buffer.data(), m_buffer.size());
    m_bufferAt += m_buffer.size();
    m_buffer.clear();
    if (error != 0)
        fail("Cannot write", error);
}

void WholeFile::fail(const char *action, int error)
{
    m_error = error;
    discard();
    throw DiskError(action, m_target, error);
}

void WholeFile::finish()
{
    if (m_finished)
        return;
    if (m_error != 0)
        throw DiskError("Cannot write", m_target, m_error);
    if (m_file.handle < 0)
        throw DiskError("Cannot write", m_target, EBADF);
    flush();
    Disk &disk = Current_Disk();
    if (const int error = disk.sync(m_file))
        fail("Cannot write", error);
    if (const int error = disk.close(m_file))
        fail("Cannot write", error);
    m_finished = true;
}

void WholeFile::commit()
{
    if (m_committed)
        return;
    finish();
    Disk &disk = Current_Disk();
    if (const int error = disk.rename(m_file.path, m_target))
        fail("Cannot replace", error);
    m_committed = true;
    // The rename itself must survive a power cut before anything relies on
    // the new file (an original deleted, a counter advanced).
    const Path folder = m_target.parent_path().empty() ? Path(".") : m_target.parent_path();
    if (const int error = disk.syncFolder(folder))
        throw DiskError("Cannot write", m_target, error);
}

void WholeFile::discard() noexcept
{
    if (m_committed || m_file.path.empty())
        return;
    Disk &disk = Current_Disk();
    disk.close(m_file);
    disk.remove(m_file.path);
    m_file.path.clear();
    m_buffer.clear();
}

void Commit_Together(const std::vector<WholeFile *> &files)
{
    for (WholeFile *file : files)
        file->finish();

    Disk &disk = Current_Disk();
    struct Older
    {
        bool existed = false;
        Path keptAs; // the older file's second name; empty without one
    };
    std::vector<Older> older(files.size());
    auto forgetOlder = [&] {
        for (Older &file : older)
            if (!file.keptAs.empty())
                disk.remove(file.keptAs);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Path &target = files[i]->m_target;
        std::error_code ec;
        older[i].existed = std::filesystem::is_regular_file(target, ec);
        if (!older[i].existed)
            continue;
        const Path keptAs = target.parent_path() / (target.filename().string() + '.' + randomLetters() + ".partial~");
        const int error = disk.link(target, keptAs);
        if (error == 0) {
            older[i].keptAs = keptAs;
        } else if (error != EPERM && error != ENOTSUP && error != EOPNOTSUPP && error != ENOSYS) {
            forgetOlder();
            throw DiskError("Cannot replace", target, error);
        }
    }

    std::size_t named = 0;
    try {
        for (; named < files.size(); ++named) {
            WholeFile &file = *files[named];
            if (const int error = disk.rename(file.m_file.path, file.m_target))
                throw DiskError("Cannot replace", file.m_target, error);
            file.m_committed = true;
        }
    } catch (...) {
        // Back to what was there: the older file under its name, or none.
        for (std::size_t i = 0; i < named; ++i) {
            if (!older[i].keptAs.empty())
                disk.rename(std::exchange(older[i].keptAs, Path()), files[i]->m_target);
            else if (!older[i].existed)
                disk.remove(files[i]->m_target);
        }
        for (std::size_t i = named; i < files.size(); ++i)
            files[i]->discard();
        forgetOlder();
        throw;
    }
    forgetOlder();
    // The names reach the disk before anything relies on the new files.
    std::vector<Path> folders;
    for (WholeFile *file : files) {
        const Path folder = file->m_target.parent_path().empty() ? Path(".") : file->m_target.parent_path();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    for (const Path &folder : folders)
        if (const int error = disk.syncFolder(folder))
            throw DiskError("Cannot write", folder, error);
}

void Write_File(const Path &target, std::string_view bytes)
{
    WholeFile file(target);
    file.write(bytes);
    file.commit();
}

void Copy_File(const Path &source, const Path &target)
{
    errno = 0;
#ifdef _WIN32
    const int in = ::_wopen(source.c_str(), _O_RDONLY | _O_BINARY);
#else
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
#endif
    if (in < 0)
        throw DiskError("Cannot read", source, errnoOr(EIO));
    struct Closer
    {
        int handle;
        ~Closer()
        {
#ifdef _WIN32
            ::_close(handle);
#else
            ::close(handle);
#endif
        }
    } closer{in};

    std::error_code ec;
    const std::uintmax_t expected = std::filesystem::file_size(source, ec);
    if (ec)
        throw DiskError("Cannot read", source, ec.value());

    WholeFile copy(target);
    std::vector<char> chunk(std::size_t(1) << 20);
    for (;;) {
        errno = 0;
#ifdef _WIN32
        const auto got = ::_read(in, chunk.data(), static_cast<unsigned int>(chunk.size()));
#else
        const auto got = ::read(in, chunk.data(), chunk.size());
#endif
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw DiskError("Cannot read", source, errnoOr(EIO));
        }
        if (got == 0)
            break;
        copy.write({chunk.data(), static_cast<std::size_t>(got)});
    }
    // A source that grew or shrank under the copy would leave a copy that is
    // not the file the user chose: its original must not be deleted for it.
    if (copy.size() != expected)
        throw DiskError("Cannot read", source, EIO);
    // And the copy must hold what the disk was given.
    copy.flush();
    if (std::filesystem::file_size(copy.temporary(), ec) != expected || ec)
        throw DiskError("Cannot write", target, ec ? ec.value() : EIO);

    // A copied scan keeps the date the scan lists show, and who may read it.
    const auto time = std::filesystem::last_write_time(source, ec);
    if (!ec)
        std::filesystem::last_write_time(copy.temporary(), time, ec);
    const auto status = std::filesystem::status(source, ec);
    if (!ec)
        std::filesystem::permissions(copy.temporary(), status.permissions(), ec);
    copy.commit();
}

int Sync_File(const Path &path)
{
    Disk &disk = Current_Disk();
    OpenFile file;
    if (const int error = disk.open(path, file))
        return error;
    const int error = disk.sync(file);
    const int closed = disk.close(file);
    return error != 0 ? error : closed;
}

int Sync_Folder(const Path &folder)
{
    return Current_Disk().syncFolder(folder);
}

bool Is_Own_Temporary(std::string_view fileName)
{
    constexpr std::string_view kWholeFile = ".partial~";
    if (endsWithNoCase(fileName, kWholeFile))
        return fileName.size() > kWholeFile.size();
    // "<name>.Zip.XXXXXX.part" or "<name>.Zip.XXXXXX.part.XXXXXX"
    auto dropRandomPart = [](std::string_view &rest) {
        if (rest.size() < 7 || rest[rest.size() - 7] != '.' || !isRandomPart(rest.substr(rest.size() - 6)))
            return false;
        rest.remove_suffix(7);
        return true;
    };
    std::string_view rest = fileName;
    dropRandomPart(rest);
    if (!endsWithNoCase(rest, ".part"))
        return false;
    rest.remove_suffix(5);
    return dropRandomPart(rest) && endsWithNoCase(rest, ".zip") && rest.size() > 4;
}

} // namespace disk
