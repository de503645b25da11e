/*
 * Returns the system account name of the running user, or "Unknown". On Windows it comes from
 * GetUserNameW, whose returned length counts the terminating null, hence len - 1. Elsewhere it is
 * the effective user's password entry.
 */
#include "shell/widgets/Login.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace Tessaro {

QString loginName()
{
#ifdef Q_OS_WIN
    wchar_t buf[256];
    DWORD len = 255;
    if (GetUserNameW(buf, &len) && len > 0)
        return QString::fromWCharArray(buf, int(len) - 1);
    return QStringLiteral("Unknown");
#else
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QStringLiteral("Unknown");
#endif
}

} // namespace Tessaro
