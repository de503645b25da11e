#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace Tessaro {

// The one seam for message boxes and file dialogs, so tests and tessaro-cli can answer them.
namespace Dialogs {

    enum class Buttons
    {
        Ok,
        OkCancel,
        YesNo
    };
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No
    };

    struct FileRequest
    {
        QString caption;
        QString defaultSuffix; // without the dot
        QString filter; // Qt form: "Tessaro Dateien (*.tsr)"
        bool mustExist = false;
        QString folder; // where the dialog starts; empty: where it last was
    };

    class Handler
    {
    public:
        virtual ~Handler() = default;
        virtual Answer ask(const QString& text, Buttons buttons) = 0;
        virtual QString saveFileName(const FileRequest& request) = 0;
        virtual QString openFileName(const FileRequest& request) = 0;
    };

    // A handler that answers from queues and records every message; used by tests and tessaro-cli.
    class Scripted : public Handler
    {
    public:
        struct Record
        {
            QString text;
            bool answered = false;
            Answer answer = Answer::Ok;
        };

        void queueAnswer(Answer a) { m_answers.append(a); }
        // While declining, every question is answered no (or cancel) whatever is queued: nobody
        // has scripted anything yet, and a script must not start an update or a repair.
        void setDeclining(bool declining) { m_declining = declining; }
        void queueFileName(const QString& f) { m_files.append(f); }
        const QList<Record>& log() const { return m_log; }
        void clearLog() { m_log.clear(); }

        Answer ask(const QString& text, Buttons buttons) override;
        QString saveFileName(const FileRequest& request) override;
        QString openFileName(const FileRequest& request) override;
        const QList<FileRequest>& fileRequests() const { return m_requests; }

    private:
        bool m_declining = false;
        QList<Answer> m_answers;
        QStringList m_files;
        QList<Record> m_log;
        QList<FileRequest> m_requests;
    };

    // Installs a handler (not owned); nullptr restores the real dialogs.
    void setHandler(Handler* handler);
    void setParentWidget(QWidget* parent);

    // A scripted handler installed for its lifetime; tests and tessaro-cli use it.
    class ScriptedSession : public Scripted
    {
    public:
        ScriptedSession() { setHandler(this); }
        ~ScriptedSession() override { setHandler(nullptr); }
        ScriptedSession(const ScriptedSession&) = delete;
        ScriptedSession& operator=(const ScriptedSession&) = delete;
    };

    // A message with only an OK button.
    void inform(const QString& text);
    Answer ask(const QString& text, Buttons buttons);
    // Empty when the user cancels.
    QString saveFileName(const FileRequest& request);
    QString openFileName(const FileRequest& request);

    QString answerName(Answer a);

} // namespace Dialogs
} // namespace Tessaro
