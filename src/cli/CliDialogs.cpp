/*
 * Answers message boxes and file dialogs from queues for command-line runs. Constructing an
 * instance installs it as the dialog handler, and destruction clears the handler again.
 */
#include "cli/CliDialogs.h"

namespace Tessaro::Cli {

using Dialogs::Answer;
using Dialogs::Buttons;

CliDialogs::CliDialogs()
{
    Dialogs::setHandler(this);
}

CliDialogs::~CliDialogs()
{
    Dialogs::setHandler(nullptr);
}

Answer CliDialogs::ask(const QString& text, Buttons buttons)
{
    // Plain messages are logged without an answer and never use up a queued answer.
    if (buttons == Buttons::Ok) {
        m_messages.append({ text, std::nullopt });
        return Answer::Ok;
    }
    Answer a;
    // Declining takes precedence over the queue, so queued answers are kept for later questions.
    if (m_declining)
        a = buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    else if (!m_answers.isEmpty())
        a = m_answers.takeFirst();
    else
        a = buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    m_messages.append({ text, a });
    return a;
}

QString CliDialogs::saveFileName(const Dialogs::FileRequest&)
{
    // Save and open dialogs share one queue of file names, taken in order. An empty name is
    // returned once the queue is empty.
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QString CliDialogs::openFileName(const Dialogs::FileRequest&)
{
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

} // namespace Tessaro::Cli
