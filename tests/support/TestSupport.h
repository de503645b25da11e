#pragma once

#include "shell/widgets/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class QLabel;
class QLineEdit;
class QComboBox;

namespace Tessaro {
class Page;
}

namespace Tessaro::TestSupport {

// Installs a scripted dialog handler for the lifetime of the object.
using ScriptedDialogs = Dialogs::ScriptedSession;

// A stand-in for the main window: 840 × 630, with the warning line the helpers report to.
QWidget* hostWindow(QLabel*& warning);

// Gives the widget's window keyboard focus, so focus changes behave as for a user.
void activate(QWidget* window);
// Types text into an edit as a user would (replacing what is there).
void typeInto(QLineEdit* edit, const QString& text);
// Moves the focus away from the widget that has it, running its exit check.
void leave(QWidget* field, QWidget* next);

// Copies a folder with everything in it, as a user's folder is seeded from the installation.
bool copyTree(const QString& from, const QString& to);
// A user folder "Tessaro" below home with the installation's data, templates and databases.
bool seedUserFolder(const QString& installTree, const QString& home);
// The text of a PDF as pdftotext lays it out; empty when it cannot be read.
QString pdfText(const QString& pdf);

// What each page of a PDF shows, for comparing two ways of printing the same report: the text in
// the order it is drawn (pdftotext -raw: a guessed reading order changes with a fraction of a
// point) with all white space as single blanks, and the number of pictures on it.
struct PdfPage
{
    QString text;
    int pictures = 0;
    bool operator==(const PdfPage&) const = default;
};
// Empty when the file cannot be read.
QList<PdfPage> pdfPages(const QString& pdf);
// The pages as a text file keeps them: "pages N", then per page "page I pictures P" and its text.
QString pdfPagesText(const QList<PdfPage>& pages);
QList<PdfPage> parsePdfPages(const QString& text);

// tessaro-cli steps of the README's Mechanik example (case "base" of tests/data/mechanik/expected.txt);
// it reads profiles and materials from the database.
const QStringList& mechanikExampleSteps();
// Gives a data1 the group names an older version wrote ("MechanikAllgemein …", no blank);
// returns how many groups it renamed.
int ageCatalogue(const QString& data1File);

// A w × h red picture as PNG, its bytes in hex as an RTF "\pict" holds them.
QByteArray pngHex(int w, int h);

} // namespace Tessaro::TestSupport

namespace Tessaro::TestSupport {

// The set-up every page test shares: a stand-in main window with the warning line, the page in
// it, the window active; and the page's fields by name, driven as a user drives them.
class PageFixture
{
public:
    // Builds the page with make(window); call from initTestCase.
    template<class MakePage> void setUp(MakePage make)
    {
        m_window = hostWindow(m_warning);
        m_page = make(m_window);
        activate(m_window);
    }
    void tearDown();

    Page* page() const { return m_page; }
    QWidget* window() const { return m_window; }
    QLineEdit* edit(const QString& name) const;
    QComboBox* combo(const QString& name) const;
    QWidget* widget(const QString& name) const;

    // Sets field texts in order (edits and combo boxes); an empty list entry empties the field.
    void fill(const QStringList& names, const QStringList& values) const;
    QStringList texts(const QStringList& names) const;
    // A real mouse click, which moves the focus as for a user.
    void click(const QString& name) const;
    // Enter in a field that has the focus.
    void enter(const QString& name) const;

    bool warningShown() const;
    QString warning() const;

private:
    QWidget* m_window = nullptr;
    QLabel* m_warning = nullptr;
    Page* m_page = nullptr;
};

} // namespace Tessaro::TestSupport
