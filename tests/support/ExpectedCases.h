#pragma once

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace Tessaro::TestSupport {

// One case of an expected-values file that a script in tests/data worked out apart from the
// program: "[name]", then lines "in NAME TEXT", "field NAME TEXT" and "var NAME TEXT" (TEXT may
// hold blanks or be empty).
struct ExpectedCase
{
    QList<std::pair<QString, QString>> inputs, fields, vars;

    QString input(const QString& name) const
    {
        for (const auto& [n, v] : inputs)
            if (n == name)
                return v;
        return {};
    }
};

inline QHash<QString, ExpectedCase> readExpectedCases(const QString& path)
{
    QHash<QString, ExpectedCase> cases;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return cases;
    ExpectedCase* current = nullptr;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.startsWith(u'[')) {
            current = &cases[line.mid(1, line.size() - 2)];
            continue;
        }
        const QStringList parts = line.split(u' ');
        if (!current || parts.size() < 3)
            continue;
        const std::pair<QString, QString> entry { parts[1], parts.mid(2).join(u' ') };
        if (parts[0] == QLatin1String("in"))
            current->inputs.append(entry);
        else if (parts[0] == QLatin1String("field"))
            current->fields.append(entry);
        else if (parts[0] == QLatin1String("var"))
            current->vars.append(entry);
    }
    return cases;
}

} // namespace Tessaro::TestSupport
