#include "shell/widgets/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

namespace Tessaro::Dialogs {

namespace {

    QPointer<QWidget> g_parent;

    class RealDialogs : public Handler
    {
    public:
        Answer ask(const QString& text, Buttons buttons) override
        {
            QMessageBox box(g_parent);
            box.setWindowTitle(QStringLiteral("Tessaro!"));
            box.setText(text);
            switch (buttons) {
            case Buttons::Ok:
                box.setIcon(QMessageBox::Information);
                box.setStandardButtons(QMessageBox::Ok);
                break;
            case Buttons::OkCancel:
                box.setIcon(QMessageBox::Question);
                box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
                break;
            case Buttons::YesNo:
                box.setIcon(QMessageBox::Question);
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
                break;
            }
            switch (box.exec()) {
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

        QString saveFileName(const FileRequest& r) override
        {
            QFileDialog dlg(g_parent, r.caption, r.folder, r.filter);
            dlg.setAcceptMode(QFileDialog::AcceptSave);
            dlg.setDefaultSuffix(r.defaultSuffix);
            // The calculation file is asked about entry by entry, not as a whole.
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
            if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
                return {};
            return dlg.selectedFiles().constFirst();
        }

        QString openFileName(const FileRequest& r) override
        {
            QFileDialog dlg(g_parent, r.caption, r.folder, r.filter);
            dlg.setAcceptMode(QFileDialog::AcceptOpen);
            dlg.setDefaultSuffix(r.defaultSuffix);
            dlg.setFileMode(r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
            if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
                return {};
            return dlg.selectedFiles().constFirst();
        }
    };

    RealDialogs g_real;
    Handler* g_handler = nullptr;

    Handler& handler()
    {
        return g_handler ? *g_handler : static_cast<Handler&>(g_real);
    }

} // namespace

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
    return handler().saveFileName(request);
}

QString openFileName(const FileRequest& request)
{
    return handler().openFileName(request);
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
    m_requests.append(request);
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QString Scripted::openFileName(const FileRequest& request)
{
    m_requests.append(request);
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

} // namespace Tessaro::Dialogs
