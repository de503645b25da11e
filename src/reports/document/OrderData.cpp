#include "reports/document/OrderData.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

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

void fillOrderData(QTextDocument* doc, const OrderValues& values)
{
    static const QRegularExpression placeholder(QLatin1String("%(") + orderFieldNames().join(u'|')
                                                    + QLatin1String(")%"),
                                                QRegularExpression::CaseInsensitiveOption);
    QTextCursor hit = doc->find(placeholder);
    while (!hit.isNull()) {
        const QString name = hit.selectedText().mid(1).chopped(1).toLower();
        QString value;
        for (const auto& [n, v] : values)
            if (n == name)
                value = v;
        // The value takes the look of the placeholder's first letter, as the report variables do.
        QTextCursor first(doc);
        first.setPosition(hit.selectionStart() + 1);
        hit.insertText(value, first.charFormat());
        hit = doc->find(placeholder, hit);
    }
}

} // namespace Tessaro
