/*
 * Keeps decoded photos in a short list ordered by use. A hit on an unchanged file moves its entry
 * to the end, and a new or changed file is read again and appended. The oldest entries at the
 * front are dropped to make room.
 */
#include "photocache.h"

#include "imagefile.h"

#include <QFileInfo>

QImage PhotoCache::load(const QString &path)
{
    const QFileInfo info(path);
    const qint64 bytes = info.size();
    const QDateTime modified = info.lastModified();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].path != path)
            continue;
        // The entry leaves the list either way: an unchanged one goes back at the end as the most
        // recent, and a stale one is dropped so the fresh read replaces it.
        Entry entry = m_entries.takeAt(i);
        if (entry.bytes == bytes && entry.modified == modified && info.exists()) {
            const QImage image = entry.image;
            m_entries.append(std::move(entry));
            return image;
        }
        break;
    }
    QImage image = loadImageFile(path);
    // A capacity of zero or less caches nothing and only reads.
    if (m_capacity <= 0)
        return image;
    while (m_entries.size() >= m_capacity)
        m_entries.removeFirst();
    m_entries.append({path, bytes, modified, image});
    return image;
}

void PhotoCache::forget(const QString &path)
{
    m_entries.removeIf([&](const Entry &e) { return e.path == path; });
}

PhotoCache &panePhotoCache()
{
    static PhotoCache cache;
    return cache;
}
