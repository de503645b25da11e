#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QFileDialog;
class QMessageBox;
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

    // Each kind of file remembers, per user, the folder a file was last taken from.
    enum class FileKind
    {
        Other,
        Calculation,
        Pdf,
        Template
    };

    struct FileRequest
    {
        QString caption;
        QString defaultSuffix; // without the dot
        QString filter; // Qt form: "Tessaro Dateien (*.tsr)"
        bool mustExist = false;
        // Where the dialog starts. Empty: the folder last used for the kind, else defaultFolder,
        // else the user's documents folder. The handler always gets it filled in.
        QString folder;
        FileKind kind = FileKind::Other;
        QString defaultFolder;
        QString suggestedName; // the file name a save dialog offers: "Mechanik.pdf"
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
        // A script's files are no user's choice: with remembering off they leave the folders the
        // dialogs start in alone.
        void setRemembering(bool on) { m_remembering = on; }
        bool remembering() const { return m_remembering; }
        const QList<Record>& log() const { return m_log; }
        void clearLog() { m_log.clear(); }

        Answer ask(const QString& text, Buttons buttons) override;
        QString saveFileName(const FileRequest& request) override;
        QString openFileName(const FileRequest& request) override;
        const QList<FileRequest>& fileRequests() const { return m_requests; }

    private:
        bool m_declining = false;
        bool m_remembering = true;
        QList<Answer> m_answers;
        QStringList m_files;
        QList<Record> m_log;
        QList<FileRequest> m_requests;
    };

    // Installs a handler (not owned); nullptr restores the real dialogs.
    void setHandler(Handler* handler);
    // The one installed; nullptr while the real dialogs are shown.
    Handler* currentHandler();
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

    // The folder a request starts in when it names none itself.
    QString startFolder(const FileRequest& request);

    // The real dialogs as they are shown, unshown, for a look at their texts.
    std::unique_ptr<QMessageBox> messageBox(const QString& text, Buttons buttons);
    std::unique_ptr<QFileDialog> fileDialog(const FileRequest& request, bool saving);

} // namespace Dialogs
} // namespace Tessaro
