#pragma once

#include "shell/widgets/Dialogs.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace Tessaro::Cli {

// One message box of the run; a plain message has no answer.
struct MessageRecord
{
    QString text;
    std::optional<Dialogs::Answer> answer;
};

// Answers the program's questions and file dialogs from the steps and keeps every message for
// the output. Questions without a queued answer get yes or OK, as a user clicking through would.
class CliDialogs : public Dialogs::Handler
{
public:
    CliDialogs();
    ~CliDialogs() override;

    // While the start-up work runs nobody has scripted anything, and a script must not start an
    // update or a repair: questions are declined then.
    void setDeclining(bool declining) { m_declining = declining; }

    void queueAnswer(Dialogs::Answer a) { m_answers.append(a); }
    void queueFileName(const QString& file) { m_files.append(file); }
    const QList<MessageRecord>& messages() const { return m_messages; }

    Dialogs::Answer ask(const QString& text, Dialogs::Buttons buttons) override;
    QString saveFileName(const Dialogs::FileRequest& request) override;
    QString openFileName(const Dialogs::FileRequest& request) override;

private:
    bool m_declining = false;
    QList<Dialogs::Answer> m_answers;
    QStringList m_files;
    QList<MessageRecord> m_messages;
};

} // namespace Tessaro::Cli
