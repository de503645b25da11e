#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace Tessaro {

class Page;
class TFormMain;

// One calculation file's entries opened, calculated and printed page by page: the whole order's
// documentation in one PDF, or one PDF per page.
class OrderExport
{
public:
    enum class Status
    {
        Ok = 0,
        Unreadable = 2,
        CalculationFailed = 3,
    };

    // What the export does to a page. tessaro-cli acts as a user at the keyboard would; the window
    // calls the page's own handlers.
    class Actions
    {
    public:
        virtual ~Actions() = default;
        virtual bool show(const QString& pageName, QString& error) = 0;
        virtual bool open(const QString& file, QString& error) = 0;
        virtual bool calculate(QString& error) = 0;
        virtual Page* page() const = 0;
    };

    struct Entry
    {
        QString page;
        QString report; // empty: the page prints nothing
        QString templateName;
        int pages = 0;
        QString warning; // the page's warning line after "Berechnen"; empty when it went through
    };

    OrderExport(TFormMain& window, Actions& actions);

    // The pages that have an entry in the file, in navigation order; false when it cannot be read.
    static bool entriesOf(const QString& file, QStringList& pages);

    // Called after each entry with its position among all of them.
    void onEntry(std::function<void(int done, int count, const Entry&)> callback)
    {
        m_onEntry = std::move(callback);
    }

    // With separateDir set, one PDF per page named after its caption goes there; otherwise all
    // reports go into pdf, numbered through.
    Status run(const QString& file, const QString& pdf, const QString& separateDir, QString& error);

    // A caption as a file name: only the characters a file name cannot hold are replaced.
    static QString fileNameFor(const QString& caption);

private:
    TFormMain& m_window;
    Actions& m_actions;
    std::function<void(int, int, const Entry&)> m_onEntry;
};

// The slide-out menu's "Auftrag exportieren ...": asks for a calculation file and a PDF name, exports
// with a progress bar and leaves every page, report and the preview as the user had them.
void exportOrderInWindow(TFormMain& window);

} // namespace Tessaro
