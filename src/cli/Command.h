#pragma once

#include "reports/document/OrderData.h"
#include "shell/widgets/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Tessaro::Cli {

// One user action on the page, in the order given on the command line.
struct Step
{
    enum class Kind
    {
        Set,
        Leave,
        Enter,
        Click,
        Select,
        Open,
        Save,
        Answer
    };
    Kind kind = Kind::Click;
    QString name; // control name, or the file of open/save
    QString text; // set and select
    Dialogs::Answer answer = Dialogs::Answer::Ok;
    QString source; // the argument as given, for messages
};

struct Command
{
    enum class Mode
    {
        Run,
        Report,
        Export,
        Vary
    };
    Mode mode = Mode::Run;
    QString page;
    QList<Step> steps;
    QString pdf;
    QString templateName; // empty: the report's default template
    QString file; // export: the calculation file
    QString separateDir; // export: one PDF per page into this folder
    OrderValues order; // report, export and vary: into the preview's order panel
    QString varied; // vary: the input field
    QString values; // vary: "FROM..TO:STEP" or "V1;V2;..."
    QStringList shown; // vary: the fields printed; empty: every result
    QString csv; // vary
};

// Parses the arguments after the program name. On failure error holds one line for the user.
bool parseStep(const QString& arg, Step& step, QString& error);
bool parseCommand(const QStringList& args, Command& command, QString& error);
// The value of --order: NAME=TEXT pairs split by commas; a backslash takes the next character as
// it is ("\," a comma, "\\" a backslash). Adds to values, a later pair of a name winning.
bool parseOrder(const QString& arg, OrderValues& values, QString& error);

QString usage();

} // namespace Tessaro::Cli
