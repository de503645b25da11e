#pragma once

#include "TestPaths.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <utility>

namespace Tessaro::TestSupport {

// The expected values of a page, in tests/data/<page>/expected.txt, worked out apart from the
// program by the script beside it. "[name]" starts a case, "#" a comment; every other line is
// "KIND NAME VALUE" with single blanks between, VALUE may hold blanks or be empty. The kinds
// every page uses are "in" (an input, in the order the page takes it), "field" (a result's
// text) and "var" (a report slot); a page adds kinds of its own ("colour", "tab", "mode", …).
struct ExpectedLine
{
    QString kind, name, value;
    QString rest; // all after the kind: the text of a line such as "warning Zu lang!"
};

using ExpectedPairs = QList<std::pair<QString, QString>>;

struct ExpectedCase
{
    QList<ExpectedLine> lines; // in the file's order
    ExpectedPairs inputs, fields, vars;

    // Name and value of every line of a kind, in the file's order.
    ExpectedPairs pairs(const QString& kind) const
    {
        ExpectedPairs out;
        for (const ExpectedLine& l : lines)
            if (l.kind == kind)
                out.append({ l.name, l.value });
        return out;
    }
    // The first line of a kind; empty when there is none.
    ExpectedLine first(const QString& kind) const
    {
        for (const ExpectedLine& l : lines)
            if (l.kind == kind)
                return l;
        return {};
    }
    QString input(const QString& name) const
    {
        for (const auto& [n, v] : inputs)
            if (n == name)
                return v;
        return {};
    }
};

using ExpectedCases = QMap<QString, ExpectedCase>;

// Empty when the file cannot be read.
inline ExpectedCases readExpectedCases(const QString& path)
{
    ExpectedCases cases;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return cases;
    ExpectedCase* current = nullptr;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.startsWith(u'[')) {
            current = &cases[line.mid(1, line.size() - 2)];
            continue;
        }
        if (!current || line.isEmpty() || line.startsWith(u'#'))
            continue;
        ExpectedLine l { line.section(u' ', 0, 0), line.section(u' ', 1, 1), line.section(u' ', 2),
                         line.section(u' ', 1) };
        current->lines.append(l);
        if (l.kind == QLatin1String("in"))
            current->inputs.append({ l.name, l.value });
        else if (l.kind == QLatin1String("field"))
            current->fields.append({ l.name, l.value });
        else if (l.kind == QLatin1String("var"))
            current->vars.append({ l.name, l.value });
    }
    return cases;
}

// The cases of a page by its folder in tests/data: "mechanik".
inline ExpectedCases readExpectedCasesOf(const char* page)
{
    return readExpectedCases(QStringLiteral(TESSARO_TEST_DATA "/") + QLatin1String(page)
                             + QStringLiteral("/expected.txt"));
}

} // namespace Tessaro::TestSupport
