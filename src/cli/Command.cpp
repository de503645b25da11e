/*
 * Parses command-line arguments into a Command. The first word picks the mode and the second names
 * the page or file. The remaining words are steps of the form verb:rest, or options followed by a
 * value. Each parser resets what it fills, then stops at the first bad argument with a message in
 * error and returns false, leaving the command partly filled.
 */
#include "cli/Command.h"

#include <algorithm>
#include <iterator>

namespace Tessaro::Cli {

namespace {

    // Splits at the first '='. A name must come before it: a missing '=' or a leading '=' fails.
    // The text may be empty or contain more '=' signs, so "a=b=c" gives name a and text "b=c".
    bool splitAssignment(const QString& rest, Step& step)
    {
        const qsizetype eq = rest.indexOf(u'=');
        if (eq <= 0)
            return false;
        step.name = rest.left(eq);
        step.text = rest.mid(eq + 1);
        return true;
    }

    bool parseExport(const QStringList& args, Command& command, QString& error)
    {
        command.mode = Command::Mode::Export;
        // args[1] exists because parseCommand rejects fewer than two arguments before dispatching
        // here.
        command.file = args[1];
        for (qsizetype i = 2; i < args.size(); ++i) {
            const QString& a = args[i];
            const bool pdf = a == QLatin1String("--pdf");
            const bool order = a == QLatin1String("--order");
            // Export takes no steps, so any other word, even one without dashes, is rejected.
            if (!pdf && !order && a != QLatin1String("--separate")) {
                error = QStringLiteral("unknown option \"%1\"").arg(a);
                return false;
            }
            // A missing or empty value is an error. A value that itself starts with "--" is still
            // taken as the value.
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                error = QStringLiteral("option %1 needs a value").arg(a);
                return false;
            }
            if (order) {
                if (!parseOrder(args[++i], command.order, error))
                    return false;
                continue;
            }
            (pdf ? command.pdf : command.separateDir) = args[++i];
        }
        // At least one output is required; giving both is allowed.
        if (command.pdf.isEmpty() && command.separateDir.isEmpty()) {
            error = QStringLiteral("export needs --pdf OUT.pdf or --separate DIR");
            return false;
        }
        return true;
    }

    bool parseVary(const QStringList& args, Command& command, QString& error)
    {
        command.mode = Command::Mode::Vary;
        command.page = args[1];
        for (qsizetype i = 2; i < args.size(); ++i) {
            const QString& a = args[i];
            // Any word not starting with "--" is a step, so steps and options may be interleaved.
            if (!a.startsWith(QLatin1String("--"))) {
                Step step;
                if (!parseStep(a, step, error))
                    return false;
                command.steps.append(step);
                continue;
            }
            static const char* const options[] = { "--vary", "--show", "--csv", "--pdf", "--order" };
            if (std::none_of(std::begin(options), std::end(options),
                             [&](const char* o) { return a == QLatin1String(o); })) {
                error = QStringLiteral("unknown option \"%1\"").arg(a);
                return false;
            }
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                error = QStringLiteral("option %1 needs a value").arg(a);
                return false;
            }
            const QString& v = args[++i];
            if (a == QLatin1String("--vary")) {
                // Only the name is split off here. The range or value list after the first '=' is
                // stored as text, unchecked.
                const qsizetype eq = v.indexOf(u'=');
                if (eq <= 0) {
                    error = QStringLiteral("--vary needs NAME=FROM..TO:STEP or NAME=V1;V2;...");
                    return false;
                }
                command.varied = v.left(eq);
                command.values = v.mid(eq + 1);
            } else if (a == QLatin1String("--show")) {
                // Names are comma-separated, trimmed, with empty parts skipped. A repeated --show
                // appends to the list.
                for (const QString& name : v.split(u',', Qt::SkipEmptyParts))
                    command.shown.append(name.trimmed());
            } else if (a == QLatin1String("--order")) {
                if (!parseOrder(v, command.order, error))
                    return false;
            } else {
                (a == QLatin1String("--csv") ? command.csv : command.pdf) = v;
            }
        }
        // Checked after the loop, because --vary may appear anywhere among the arguments.
        if (command.varied.isEmpty()) {
            error = QStringLiteral("vary needs --vary NAME=FROM..TO:STEP or NAME=V1;V2;...");
            return false;
        }
        return true;
    }

} // namespace

QString usage()
{
    return QStringLiteral(
        "usage: tessaro-cli run PAGE [STEP ...] | tessaro-cli report PAGE [STEP ...] --pdf OUT.pdf "
        "[--template NAME] [--order NAME=TEXT,...] | tessaro-cli export FILE.tsr --pdf OUT.pdf "
        "[--separate DIR] [--order NAME=TEXT,...] | tessaro-cli vary PAGE [STEP ...] "
        "--vary NAME=FROM..TO:STEP|NAME=V1;V2;... [--show NAME,...] [--csv OUT.csv] [--pdf OUT.pdf] "
        "[--order NAME=TEXT,...]");
}

bool parseStep(const QString& arg, Step& step, QString& error)
{
    // The reset keeps fields from a previous parse out of this step.
    step = Step();
    step.source = arg;
    const qsizetype colon = arg.indexOf(u':');
    const QString verb = colon < 0 ? arg : arg.left(colon);
    const QString rest = colon < 0 ? QString() : arg.mid(colon + 1);
    using K = Step::Kind;
    static const std::pair<const char*, K> verbs[] = {
        { "set", K::Set },       { "leave", K::Leave }, { "enter", K::Enter }, { "click", K::Click },
        { "select", K::Select }, { "open", K::Open },   { "save", K::Save },   { "answer", K::Answer },
    };
    bool known = false;
    // The loop does not stop at a match. The verbs are distinct, so at most one ever matches.
    for (const auto& [v, k] : verbs) {
        if (verb == QLatin1String(v)) {
            step.kind = k;
            known = true;
        }
    }
    // Every step needs a colon, so a bare "click" fails here. "click:" passes here but fails below
    // for its empty name.
    if (colon < 0 || !known) {
        error = QStringLiteral("unknown step \"%1\"").arg(arg);
        return false;
    }
    switch (step.kind) {
    case K::Set:
    case K::Select:
        // Only set and select take NAME=TEXT.
        if (!splitAssignment(rest, step)) {
            error = QStringLiteral("step \"%1\" needs NAME=TEXT").arg(arg);
            return false;
        }
        return true;
    case K::Answer: {
        static const std::pair<const char*, Dialogs::Answer> answers[] = {
            { "yes", Dialogs::Answer::Yes },
            { "no", Dialogs::Answer::No },
            { "ok", Dialogs::Answer::Ok },
            { "cancel", Dialogs::Answer::Cancel },
        };
        for (const auto& [name, a] : answers) {
            // The match is exact and case-sensitive, so "Yes" is rejected.
            if (rest == QLatin1String(name)) {
                step.answer = a;
                return true;
            }
        }
        error = QStringLiteral("step \"%1\" needs yes, no, ok or cancel").arg(arg);
        return false;
    }
    default:
        // leave, enter, click, open and save take everything after the colon as the name,
        // unchanged.
        step.name = rest;
        if (rest.isEmpty()) {
            error = QStringLiteral("step \"%1\" needs a name").arg(arg);
            return false;
        }
        return true;
    }
}

bool parseOrder(const QString& arg, OrderValues& values, QString& error)
{
    // inText stays false until the first unescaped '='. source collects the raw characters of the
    // current pair for the error message.
    QString name, text, source;
    bool inText = false;
    auto pair = [&]() {
        if (!inText || name.isEmpty()) {
            error = QStringLiteral("order data \"%1\" needs NAME=TEXT").arg(source);
            return false;
        }
        if (!orderFieldNames().contains(name)) {
            error = QStringLiteral("unknown order field \"%1\"; known are %2")
                        .arg(name, orderFieldNames().join(QStringLiteral(", ")));
            return false;
        }
        // A later pair with the same name replaces the earlier one and moves to the end.
        values.removeIf([&](const auto& v) { return v.first == name; });
        values.append({ name, text });
        name.clear();
        text.clear();
        source.clear();
        inText = false;
        return true;
    };
    for (qsizetype i = 0; i < arg.size(); ++i) {
        QChar c = arg[i];
        // An unescaped comma ends a pair. A trailing comma therefore leaves an empty pair, which
        // fails.
        if (c == u',') {
            if (!pair())
                return false;
            continue;
        }
        source += c;
        // A backslash makes the next character literal and is dropped from name and text, but kept
        // in source. Example: "note=a\,b" sets note to "a,b". A backslash at the very end is kept
        // as itself.
        if (c == u'\\' && i + 1 < arg.size()) {
            c = arg[++i];
            source += c;
        } else if (c == u'=' && !inText) {
            inText = true;
            continue;
        }
        (inText ? text : name) += c;
    }
    // Closes the last pair. An empty argument fails here because the name is empty.
    return pair();
}

bool parseCommand(const QStringList& args, Command& command, QString& error)
{
    command = Command();
    if (args.size() < 2) {
        error = usage();
        return false;
    }
    // export and vary read their own options. run and report share the loop below.
    if (args[0] == QLatin1String("export"))
        return parseExport(args, command, error);
    if (args[0] == QLatin1String("vary"))
        return parseVary(args, command, error);
    if (args[0] == QLatin1String("run")) {
        command.mode = Command::Mode::Run;
    } else if (args[0] == QLatin1String("report")) {
        command.mode = Command::Mode::Report;
    } else {
        error = QStringLiteral("unknown command \"%1\"; %2").arg(args[0], usage());
        return false;
    }
    command.page = args[1];
    bool pdfGiven = false;
    for (qsizetype i = 2; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a.startsWith(QLatin1String("--"))) {
            const bool pdf = a == QLatin1String("--pdf");
            const bool templ = a == QLatin1String("--template");
            const bool order = a == QLatin1String("--order");
            // run accepts no options at all; report accepts only these three.
            if (command.mode != Command::Mode::Report || (!pdf && !templ && !order)) {
                error = QStringLiteral("unknown option \"%1\"").arg(a);
                return false;
            }
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                error = QStringLiteral("option %1 needs a value").arg(a);
                return false;
            }
            if (order) {
                if (!parseOrder(args[++i], command.order, error))
                    return false;
                continue;
            }
            (pdf ? command.pdf : command.templateName) = args[++i];
            // Only --pdf is required; --template and --order are optional.
            pdfGiven = pdfGiven || pdf;
            continue;
        }
        Step step;
        if (!parseStep(a, step, error))
            return false;
        command.steps.append(step);
    }
    if (command.mode == Command::Mode::Report && !pdfGiven) {
        error = QStringLiteral("report needs --pdf OUT.pdf");
        return false;
    }
    return true;
}

} // namespace Tessaro::Cli
