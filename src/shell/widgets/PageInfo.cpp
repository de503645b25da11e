/*
 * Keeps the registered PageInfo records in one process-wide hash keyed by object name, and answers
 * lookups and the list of entry-file extensions from it.
 */
#include "shell/widgets/PageInfo.h"

#include <QHash>

namespace Tessaro {

namespace {
    QHash<QString, PageInfo>& registry()
    {
        static QHash<QString, PageInfo> r;
        return r;
    }
} // namespace

void registerPageInfo(const PageInfo& info)
{
    // A second record with the same object name replaces the first.
    registry().insert(info.objectName, info);
}

const PageInfo* pageInfo(const QString& objectName)
{
    const auto it = registry().constFind(objectName);
    // The pointer goes into the hash and can be invalidated by a later registration.
    return it == registry().constEnd() ? nullptr : &*it;
}

QStringList entryExtensions()
{
    QStringList extensions;
    for (const PageInfo& info : std::as_const(registry()))
        if (!info.fileExtension.isEmpty())
            extensions.append(info.fileExtension.toLower());
    return extensions;
}

} // namespace Tessaro
