#pragma once

#include "reports/document/ReportVariables.h"
#include "shell/core/SavedField.h"

#include <QList>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <vector>

class QWidget;

namespace Tessaro {

class Page;
class TFormMain;

// What a calculation leaves on a page's widgets beside their texts: backgrounds in verdict
// colours and the colour kept with them.
class PageLooks
{
public:
    explicit PageLooks(Page* page);
    void restore() const;

private:
    struct Look
    {
        QPointer<QWidget> widget;
        bool ownPalette;
        QPalette palette;
        QList<std::pair<QByteArray, QVariant>> marks;
    };
    QList<Look> m_looks;
};

// The window goes on showing what it showed while work changes the pages under it.
class FrozenWindow
{
public:
    explicit FrozenWindow(QWidget& window);
    ~FrozenWindow();
    FrozenWindow(const FrozenWindow&) = delete;
    FrozenWindow& operator=(const FrozenWindow&) = delete;

private:
    QWidget& m_window;
};

// What the order export and the variant calculation borrow: the pages' fields and their colours,
// the filled report tables, the page shown, the warning line and the preview's report. All of it
// is put back when this ends.
class BorrowedState
{
public:
    BorrowedState(TFormMain& window, const QStringList& pages);
    ~BorrowedState();
    BorrowedState(const BorrowedState&) = delete;
    BorrowedState& operator=(const BorrowedState&) = delete;

private:
    TFormMain& m_window;
    QWidget* m_shown;
    QString m_report;
    bool m_previewShown;
    QList<std::pair<Page*, QList<SavedFieldRecord>>> m_fields;
    std::vector<PageLooks> m_looks;
    QList<std::pair<QString, VariableTable>> m_tables;
    QString m_warning;
    bool m_warningShown = false;
};

} // namespace Tessaro
