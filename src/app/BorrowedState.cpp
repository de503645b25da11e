/*
 * Snapshots what a borrowing operation changes and puts it back in BorrowedState's destructor, so
 * restoring runs on every exit from the scope that holds it. The snapshot covers each named page's
 * field records, the palettes and dynamic properties of its widgets, every report's variable
 * table, the warning line, the shown page and the preview's report. FrozenWindow stops repaints
 * meanwhile, so the user keeps seeing the old picture.
 */
#include "app/BorrowedState.h"

#include "app/MainWindow.h"
#include "app/Pages.h"
#include "reports/document/ReportInfo.h"
#include "reports/preview/PrintPreview.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/CalcFile.h"
#include "shell/widgets/Page.h"
#include "shell/widgets/WarningLine.h"

#include <QLabel>
#include <algorithm>

namespace Tessaro {

PageLooks::PageLooks(Page* page)
{
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // ownPalette records whether the palette was set explicitly, so restore can tell a set
        // palette from an inherited one.
        Look look { w, w->testAttribute(Qt::WA_SetPalette), w->palette(), {} };
        for (const QByteArray& name : w->dynamicPropertyNames())
            look.marks.append({ name, w->property(name) });
        m_looks.append(look);
    }
}

void PageLooks::restore() const
{
    for (const Look& look : m_looks) {
        QWidget* w = look.widget;
        // QPointer becomes null when the widget has been deleted since the snapshot; such entries
        // are skipped.
        if (!w)
            continue;
        if (look.ownPalette)
            w->setPalette(look.palette);
        else if (w->testAttribute(Qt::WA_SetPalette))
            w->setPalette(QPalette());
        // Properties added since the snapshot are cleared first, because setting an invalid
        // QVariant removes a dynamic property; the saved ones are then written back.
        for (const QByteArray& name : w->dynamicPropertyNames()) {
            const bool had = std::any_of(look.marks.cbegin(), look.marks.cend(),
                                         [&](const auto& m) { return m.first == name; });
            if (!had)
                w->setProperty(name, QVariant());
        }
        for (const auto& [name, value] : look.marks)
            w->setProperty(name, value);
    }
}

FrozenWindow::FrozenWindow(QWidget& window)
    : m_window(window)
{
    // Drawn once more first, so nothing closed just before (the menu) stays on screen.
    m_window.repaint();
    m_window.setUpdatesEnabled(false);
}

FrozenWindow::~FrozenWindow()
{
    m_window.setUpdatesEnabled(true);
}

BorrowedState::BorrowedState(TFormMain& window, const QStringList& pages)
    : m_window(window)
    , m_shown(window.currentPage())
    , m_report(currentReport())
    , m_previewShown(window.printPreview()->isVisible())
{
    for (const QString& name : pages)
        if (Page* page = findPage(name)) {
            m_fields.append({ page, pageRecords(page) });
            m_looks.emplace_back(page);
        }
    for (const ReportInfo& info : reportInfos())
        m_tables.append({ info.name, reportTable(info.name) });
    if (const QLabel* warning = appState().warning) {
        m_warning = warning->text();
        m_warningShown = warning->isVisibleTo(warning->window());
    }
}

BorrowedState::~BorrowedState()
{
    for (const auto& [page, records] : std::as_const(m_fields))
        restorePageRecords(page, records);
    for (const PageLooks& looks : m_looks)
        looks.restore();
    for (const auto& [name, table] : std::as_const(m_tables))
        reportTable(name) = table;
    QWidget* current = m_window.currentPage();
    // Acts only when the shown page changed. With a saved page, its button is clicked to show it
    // again. With none saved, the current page's button is clicked, because ShowPage hides the
    // page that is already current.
    if (current != m_shown) {
        if (m_shown)
            m_window.pageButtonClick(m_shown->objectName());
        else if (current)
            m_window.pageButtonClick(current->objectName()); // a second click hides it again
    }
    showWarning(m_warningShown, m_warning);
    currentReport() = m_report;
    if (m_previewShown)
        m_window.printPreview()->openingSequence(m_report);
}

} // namespace Tessaro
