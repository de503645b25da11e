#pragma once

#include <QList>
#include <QWidget>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace Tessaro {

// A whole reference table in a grid of its own. Every showing reads the table afresh into a copy;
// who may edit that copy (on screen only) and copy rows out follows the user's rights.
class RefTableWindow : public QWidget
{
    Q_OBJECT
public:
    // columns: the stored names in the order the window shows them; columns it does not name
    // follow in the table's order.
    RefTableWindow(const QString& objectName, const QString& caption, const QString& table,
                   QWidget* parent = nullptr, const QStringList& columns = {});

    void FormShow();
    void Button6Click();
    void ButtonCopyClick();
    // The clipboard text: the header line, then the selected rows in the order they were chosen.
    QString selectionText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void arrangeColumns();

    QString m_table;
    QStringList m_columns;
    QStandardItemModel* m_model;
    QTableView* m_grid;
    QPushButton* m_copy;
    QStringList m_fieldNames;
    // Selected rows in the order they were chosen.
    QList<int> m_chosen;
};

class TFormProfile : public RefTableWindow
{
    Q_OBJECT
public:
    explicit TFormProfile(QWidget* parent = nullptr);
};

class TFormWerkstoffe : public RefTableWindow
{
    Q_OBJECT
public:
    explicit TFormWerkstoffe(QWidget* parent = nullptr);
};

class TFormSattellisteDB : public RefTableWindow
{
    Q_OBJECT
public:
    explicit TFormSattellisteDB(QWidget* parent = nullptr);
};

class TFormHarzfaengerDB : public RefTableWindow
{
    Q_OBJECT
public:
    explicit TFormHarzfaengerDB(QWidget* parent = nullptr);
};

} // namespace Tessaro
