/*
 * Routes every message box and file dialog through one replaceable Handler: by default the real Qt
 * dialogs, or an installed handler such as Scripted that answers from queues. The free functions
 * fill in a request's start folder before the handler sees it. After an open or save, they store
 * the chosen file's folder per file kind in Settings. startFolder tries the remembered folder,
 * then the request's default, then the documents or home folder. messageBox and fileDialog build
 * the real dialogs and serve both RealDialogs and code that inspects them without showing them.
 */
#include "shell/widgets/Dialogs.h"

#include "shell/core/Settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>

namespace Tessaro::Dialogs {

namespace {

    // A QPointer turns null when its window is destroyed, so dialogs created afterwards get no
    // parent rather than a dangling one.
    QPointer<QWidget> g_parent;

    class RealDialogs : public Handler
    {
    public:
        Answer ask(const QString& text, Buttons buttons) override
        {
            const std::unique_ptr<QMessageBox> box = messageBox(text, buttons);
            // Any result other than Ok, Yes or No is mapped to Cancel.
            switch (box->exec()) {
            case QMessageBox::Ok:
                return Answer::Ok;
            case QMessageBox::Yes:
                return Answer::Yes;
            case QMessageBox::No:
                return Answer::No;
            default:
                return Answer::Cancel;
            }
        }

        QString saveFileName(const FileRequest& r) override { return run(*fileDialog(r, true)); }
        QString openFileName(const FileRequest& r) override { return run(*fileDialog(r, false)); }

    private:
        static QString run(QFileDialog& dlg)
        {
            // An accepted dialog with no selection is treated like a cancel: both give an empty
            // string.
            if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
                return {};
            return dlg.selectedFiles().constFirst();
        }
    };

    // The settings key for a kind's last folder; Other has none, so its folder is neither looked
    // up nor remembered.
    QString kindKey(FileKind kind)
    {
        switch (kind) {
        case FileKind::Calculation:
            return QStringLiteral("Calculations");
        case FileKind::Pdf:
            return QStringLiteral("PDF");
        case FileKind::Template:
            return QStringLiteral("Templates");
        case FileKind::Other:
            break;
        }
        return {};
    }

    RealDialogs g_real;
    // Not owned; while it is null, g_real answers.
    Handler* g_handler = nullptr;

    Handler& handler()
    {
        return g_handler ? *g_handler : static_cast<Handler&>(g_real);
    }

    bool remembering()
    {
        // Only a Scripted handler can turn remembering off; the real dialogs and any other handler
        // always remember.
        const auto* scripted = dynamic_cast<const Scripted*>(g_handler);
        return !scripted || scripted->remembering();
    }

    FileRequest filledIn(const FileRequest& request)
    {
        // Works on a copy so the caller's request stays untouched; a folder the request already
        // names wins over startFolder.
        FileRequest r = request;
        if (r.folder.isEmpty())
            r.folder = startFolder(r);
        return r;
    }

    QString remembered(const FileRequest& request, const QString& file)
    {
        const QString key = kindKey(request.kind);
        // A bare name says nothing about a folder; taken as one it would be the working folder.
        if (QFileInfo(file).isAbsolute() && !key.isEmpty() && remembering())
            Settings::setLastFolder(key, QFileInfo(file).absolutePath());
        return file;
    }

} // namespace

Handler* currentHandler()
{
    return g_handler;
}

void setHandler(Handler* h)
{
    g_handler = h;
}

void setParentWidget(QWidget* parent)
{
    g_parent = parent;
}

void inform(const QString& text)
{
    handler().ask(text, Buttons::Ok);
}

Answer ask(const QString& text, Buttons buttons)
{
    return handler().ask(text, buttons);
}

QString saveFileName(const FileRequest& request)
{
    // The folder is filled in before the handler sees the request; the answer is remembered
    // afterwards.
    return remembered(request, handler().saveFileName(filledIn(request)));
}

QString openFileName(const FileRequest& request)
{
    return remembered(request, handler().openFileName(filledIn(request)));
}

QString startFolder(const FileRequest& request)
{
    const QString key = kindKey(request.kind);
    // A folder removed or renamed since is no place to start in.
    const QString last = key.isEmpty() ? QString() : Settings::lastFolder(key);
    // A remembered folder that no longer exists falls through to the request's defaultFolder, then
    // to documents.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    if (!request.defaultFolder.isEmpty())
        return request.defaultFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When no documents folder exists, the home folder is used instead.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

std::unique_ptr<QMessageBox> messageBox(const QString& text, Buttons buttons)
{
    auto box = std::make_unique<QMessageBox>(g_parent);
    box->setWindowTitle(QStringLiteral("Tessaro!"));
    box->setText(text);
    switch (buttons) {
    case Buttons::Ok:
        box->setIcon(QMessageBox::Information);
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box->setIcon(QMessageBox::Question);
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box->setIcon(QMessageBox::Question);
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    return box;
}

std::unique_ptr<QFileDialog> fileDialog(const FileRequest& request, bool saving)
{
    const FileRequest r = filledIn(request);
    auto dlg = std::make_unique<QFileDialog>(g_parent);
    // Qt's own dialog speaks the program's German; the desktop's would speak the user's locale.
    // Set first: it decides which dialog the properties below go to.
    dlg->setOption(QFileDialog::DontUseNativeDialog);
    // With an empty caption the dialog keeps Qt's own title.
    if (!r.caption.isEmpty())
        dlg->setWindowTitle(r.caption);
    dlg->setDirectory(r.folder);
    dlg->setNameFilter(r.filter);
    dlg->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg->setDefaultSuffix(r.defaultSuffix);
    if (saving) {
        // The calculation file is asked about entry by entry, not as a whole.
        if (r.kind == FileKind::Calculation)
            dlg->setOption(QFileDialog::DontConfirmOverwrite);
        if (!r.suggestedName.isEmpty())
            dlg->selectFile(r.suggestedName);
    } else {
        // AnyFile lets an open dialog accept a name that does not exist; mustExist restricts it to
        // existing files.
        dlg->setFileMode(r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    return dlg;
}

QString answerName(Answer a)
{
    switch (a) {
    case Answer::Ok:
        return QStringLiteral("ok");
    case Answer::Cancel:
        return QStringLiteral("cancel");
    case Answer::Yes:
        return QStringLiteral("yes");
    case Answer::No:
        return QStringLiteral("no");
    }
    return {};
}

Answer Scripted::ask(const QString& text, Buttons buttons)
{
    Record rec;
    rec.text = text;
    if (buttons == Buttons::Ok) {
        // A plain message is acknowledged, not answered.
        m_log.append(rec);
        return Answer::Ok;
    }
    // With nothing queued, a yes/no question gets Yes and OK/Cancel gets Ok; declining overrides
    // both and leaves the queue unconsumed.
    Answer a = buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    if (m_declining)
        a = buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    else if (!m_answers.isEmpty())
        a = m_answers.takeFirst();
    rec.answered = true;
    rec.answer = a;
    m_log.append(rec);
    return a;
}

QString Scripted::saveFileName(const FileRequest& request)
{
    // Every request is logged even when no name is queued; an empty queue answers as a cancel
    // would, with an empty string.
    m_requests.append(request);
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QString Scripted::openFileName(const FileRequest& request)
{
    m_requests.append(request);
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

} // namespace Tessaro::Dialogs
