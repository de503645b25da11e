/*
 * Holds the order placeholder names as one list built on first use; they are lower case, as
 * fillOrderData compares them to lowered matches.
 */
#include "reports/document/OrderData.h"

namespace Tessaro {

const QStringList& orderFieldNames()
{
    static const QStringList names {
        QStringLiteral("customer"),     QStringLiteral("ordernumber"), QStringLiteral("workingnumber"),
        QStringLiteral("manufacturer"), QStringLiteral("object"),      QStringLiteral("drawingnumber"),
        QStringLiteral("rev")
    };
    return names;
}

} // namespace Tessaro
