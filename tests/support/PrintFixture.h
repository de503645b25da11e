#pragma once

#include "TestSupport.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace Tessaro {
class PrintPreview;
}

namespace Tessaro::TestSupport {

// The set-up the print tests (Test<Page>Print) share: a fresh home with the user folder seeded
// from the installation and its embedded database open, the page in a stand-in main window, and
// the real print preview that the page's print button shows. PDFs go to a folder of their own.
class PrintFixture
{
public:
    // Builds the page with make(window) after the user folder is seeded; false when the folder
    // could not be seeded. Call from initTestCase.
    template<class MakePage> bool setUp(MakePage make)
    {
        if (!seed())
            return false;
        m_page.setUp(make);
        showPreviewOnPrint();
        return true;
    }
    void tearDown();
    // The database's profile and material lists, as the program reads them at start, given to
    // the page's drop-downs that take them.
    static Page* withReferenceLists(Page* page);

    PageFixture& page() { return m_page; }
    PrintPreview* preview() const { return m_preview; }
    // A file in the folder for PDFs.
    QString outPath(const QString& name) const { return m_out.filePath(name); }

    // Closes the preview and clicks the page's print button, as a user prints anew.
    void clickPrint();
    // clickPrint, then the preview's pages into outPath(name); empty when the template is
    // missing or the PDF cannot be written.
    QString printPdf(const QString& name);

private:
    bool seed();
    void showPreviewOnPrint();

    QTemporaryDir m_home;
    QTemporaryDir m_out;
    PageFixture m_page;
    PrintPreview* m_preview = nullptr;
};

// Placeholders still standing in a printed text, in the order they first stand, without the
// order data that the preview's own form fills.
QStringList leftoverPlaceholders(const QString& text);

} // namespace Tessaro::TestSupport
