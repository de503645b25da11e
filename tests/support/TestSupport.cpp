#include "TestSupport.h"

#include "shell/core/IniFile.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Page.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace Tessaro::TestSupport {

const QStringList& mechanikExampleSteps()
{
    // Values use a decimal comma, as they are typed into the page; the last step runs the
    // calculation.
    static const QStringList steps {
        QStringLiteral("set:nOProfil=V 150"), QStringLiteral("set:nOWerkstoff=1.4571"),
        QStringLiteral("set:nSProfil=T 300"), QStringLiteral("set:nSWerkstoff=1.4301"),
        QStringLiteral("set:nASS=24"),        QStringLiteral("set:nASR=3"),
        QStringLiteral("set:nBSR=10"),        QStringLiteral("set:nAD1=219,1"),
        QStringLiteral("set:nAD2=219,1"),     QStringLiteral("set:nLaenge=1000"),
        QStringLiteral("set:nSW=0,5"),        QStringLiteral("set:nTemp=120"),
        QStringLiteral("set:nDruck=6"),       QStringLiteral("click:BtnBerechnen"),
    };
    return steps;
}

int ageCatalogue(const QString& data1File)
{
    IniFile data1(data1File);
    const QString section = QStringLiteral("Masks");
    int renamed = 0;
    // Only keys ending in "Group" whose value starts with "Mechanik Allgemein " are changed.
    // Removing the character at index 8, the blank after "Mechanik", turns "Mechanik Allgemein X"
    // into "MechanikAllgemein X". A rename counts only when the write succeeds.
    for (const QString& key : data1.sectionKeys(section)) {
        const QString group = data1.readString(section, key);
        if (key.endsWith(QStringLiteral("Group")) && group.startsWith(QStringLiteral("Mechanik Allgemein "))
            && data1.writeString(section, key, QString(group).remove(8, 1)))
            ++renamed;
    }
    return renamed;
}

QWidget* hostWindow(QLabel*& warning)
{
    auto* window = new QWidget;
    window->resize(840, 630);
    warning = new QLabel(window);
    // The label stays hidden until something reports a warning; PageFixture's warningShown and
    // warning read its state.
    warning->hide();
    appState().warning = warning;
    return window;
}

void activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    // Waits up to two seconds; a window that stays inactive only logs a warning, and the test goes
    // on.
    if (!QTest::qWaitForWindowActive(window, 2000))
        qWarning("window did not become active");
}

void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus(Qt::TabFocusReason);
    // Selecting all and pressing Delete empties the edit through key events, before the new text
    // is typed key by key.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void leave(QWidget*, QWidget* next)
{
    // The first argument is unused. Focusing next takes the focus from whatever holds it, and
    // processing events lets the focus-out handling run before the caller checks.
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

bool copyTree(const QString& from, const QString& to)
{
    QDir source(from);
    // mkpath also creates missing parents and succeeds when the target already exists.
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    for (const QFileInfo& e : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + e.fileName();
        // Folders recurse. The first failing entry stops the copy and returns false, and what was
        // copied so far stays; QFile::copy fails on a target that already exists.
        if (e.isDir() ? !copyTree(e.filePath(), target) : !QFile::copy(e.filePath(), target))
            return false;
    }
    return true;
}

bool seedUserFolder(const QString& installTree, const QString& home)
{
    // Each folder lands under home/Tessaro/ with the same name, e.g. the installation's data goes
    // to home/Tessaro/data.
    for (const char* folder : { "data", "Masken", "Datenbanken" })
        if (!copyTree(installTree + u'/' + QLatin1String(folder),
                      home + QStringLiteral("/Tessaro/") + QLatin1String(folder)))
            return false;
    return true;
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    // The "-" argument sends the text to standard output. A run past sixty seconds or a non-zero
    // exit code gives empty text.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

namespace {
    QByteArray popplerOutput(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        // Unlike pdfText, a crash also counts as failure, because exitStatus is checked before
        // exitCode.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return {};
        return p.readAllStandardOutput();
    }
} // namespace

QList<PdfPage> pdfPages(const QString& pdf)
{
    static const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s+(\\d+)"),
                                              QRegularExpression::MultilineOption);
    const QString info = QString::fromUtf8(popplerOutput(QStringLiteral("pdfinfo"), { pdf }));
    const QRegularExpressionMatch m = pagesLine.match(info);
    if (!m.hasMatch())
        return {};
    // One entry per page, taken from the "Pages:" line of pdfinfo; when that line is missing, the
    // list is empty.
    QList<PdfPage> pages(m.captured(1).toInt());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QString n = QString::number(i + 1);
        // Each page is extracted alone, with -f and -l both set to its number.
        pages[i].text
            = QString::fromUtf8(popplerOutput(QStringLiteral("pdftotext"),
                                              { QStringLiteral("-raw"), QStringLiteral("-f"), n,
                                                QStringLiteral("-l"), n, pdf, QStringLiteral("-") }))
                  .simplified();
    }
    // "page num type ..." after two heading lines; soft masks are part of their picture.
    const QStringList list
        = QString::fromUtf8(popplerOutput(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdf }))
              .split(u'\n');
    // The third column is the type, so only "image" rows count; rows naming a page outside the
    // range are ignored.
    for (qsizetype i = 2; i < list.size(); ++i) {
        const QStringList cols = list[i].simplified().split(u' ');
        const int page = cols.value(0).toInt();
        if (cols.size() > 2 && cols[2] == QLatin1String("image") && page >= 1 && page <= pages.size())
            ++pages[page - 1].pictures;
    }
    return pages;
}

QString pdfPagesText(const QList<PdfPage>& pages)
{
    // Two pages give "pages 2", then "page 1 pictures 0" and its text, then "page 2 pictures 3"
    // and its text.
    QString text = QStringLiteral("pages %1\n").arg(pages.size());
    for (qsizetype i = 0; i < pages.size(); ++i)
        text += QStringLiteral("page %1 pictures %2\n%3\n")
                    .arg(i + 1)
                    .arg(pages[i].pictures)
                    .arg(pages[i].text);
    return text;
}

QList<PdfPage> parsePdfPages(const QString& text)
{
    // The "pages N" line does not match and is skipped; the page count comes from the heading
    // lines found.
    static const QRegularExpression head(QStringLiteral("^page \\d+ pictures (\\d+)$"));
    QList<PdfPage> pages;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = head.match(lines[i]);
        if (!m.hasMatch())
            continue;
        PdfPage page;
        page.pictures = m.captured(1).toInt();
        // The line after a heading is its text, empty when the input ends there. ++i skips that
        // line, so a text that looks like a heading is not read as one.
        page.text = lines.value(i + 1);
        pages.append(page);
        ++i;
    }
    return pages;
}

void PageFixture::tearDown()
{
    delete m_window;
    m_window = nullptr;
    // Only the window is deleted here; the page pointer is just cleared.
    m_page = nullptr;
}

QLineEdit* PageFixture::edit(const QString& name) const
{
    auto* e = m_page->get<QLineEdit>(name);
    if (!e)
        qFatal("no edit %s on %s", qPrintable(name), qPrintable(m_page->objectName()));
    return e;
}

QComboBox* PageFixture::combo(const QString& name) const
{
    auto* c = m_page->get<QComboBox>(name);
    if (!c)
        qFatal("no combo box %s on %s", qPrintable(name), qPrintable(m_page->objectName()));
    return c;
}

QWidget* PageFixture::widget(const QString& name) const
{
    auto* w = m_page->get<QWidget>(name);
    // get<QWidget> is tried first; failing that, findChild looks for any child with that object
    // name.
    if (!w)
        w = m_page->findChild<QWidget*>(name);
    if (!w)
        qFatal("no control %s on %s", qPrintable(name), qPrintable(m_page->objectName()));
    return w;
}

void PageFixture::fill(const QStringList& names, const QStringList& values) const
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        QWidget* w = widget(names[i]);
        // Only editable combo boxes take text. When there are fewer values than names, value(i)
        // gives empty strings, which empty the remaining fields.
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable())
            c->setEditText(values.value(i));
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(values.value(i));
        else
            qFatal("%s takes no text", qPrintable(names[i]));
    }
}

QStringList PageFixture::texts(const QStringList& names) const
{
    QStringList out;
    for (const QString& n : names) {
        QWidget* w = widget(n);
        // Checks combo box, then edit, then label; any other widget gives an empty string, so the
        // output stays aligned with the names.
        if (auto* c = qobject_cast<QComboBox*>(w))
            out.append(c->currentText());
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            out.append(e->text());
        else if (auto* l = qobject_cast<QLabel*>(w))
            out.append(l->text());
        else
            out.append(QString());
    }
    return out;
}

void PageFixture::click(const QString& name) const
{
    QWidget* w = widget(name);
    // Clicks the widget's centre, then runs pending events so that slots and focus changes have
    // happened on return.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QApplication::processEvents();
}

void PageFixture::enter(const QString& name) const
{
    QWidget* w = widget(name);
    w->setFocus(Qt::TabFocusReason);
    // The focus is set first so that the key reaches this widget.
    QTest::keyClick(w, Qt::Key_Return);
    QApplication::processEvents();
}

bool PageFixture::warningShown() const
{
    return !m_warning->isHidden();
}

QString PageFixture::warning() const
{
    return m_warning->isHidden() ? QString() : m_warning->text();
}

QByteArray pngHex(int w, int h)
{
    // Every pixel is red; toHex writes two characters per PNG byte.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

} // namespace Tessaro::TestSupport
