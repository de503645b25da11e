#pragma once

#include "shell/core/SavedField.h"
#include "shell/core/VariantValues.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace Tessaro {

class Page;

// The variant calculation: one input of a page over a list of values, each calculated by the
// page's own "Berechnen", the chosen fields read off the page as it shows them.
namespace Variation {

    struct FieldInfo
    {
        QString name;
        QString caption; // the labels in front of the field; its name when it has none
        QString unit; // the label behind it
        bool dropDown = false;
        QStringList entries; // of a drop-down

        // "Druck [bar]"
        QString title() const;
    };

    // The inputs a user can vary (edits and drop-downs) and the results, in the page's order.
    QList<FieldInfo> inputFields(const Page* page);
    QList<FieldInfo> resultFields(const Page* page);

    struct Cell
    {
        QString text;
        std::optional<int> color; // Windows colour; none for a field without one
    };

    struct Point
    {
        QString value;
        QList<Cell> cells; // in the order of the shown fields
        QString warning; // the warning line's text when the calculation failed
        QStringList messages; // what the page said in message boxes meanwhile

        bool failed() const { return !warning.isEmpty(); }
        // The warning line with the messages behind it, for the table's last column.
        QString note() const;
    };

    // A number as a result field shows it; nothing for a verdict text or an empty field.
    std::optional<double> numberIn(const QString& text);

    class Sweep
    {
    public:
        // The page's inputs as they are now start every point.
        explicit Sweep(Page* page);

        Page* page() const { return m_page; }
        bool setVaried(const QString& name, QString& error);
        bool setShown(const QStringList& names, QString& error);
        const FieldInfo& varied() const { return m_varied; }
        const QList<FieldInfo>& shown() const { return m_shown; }

        // The values for a range, a list or the command line's value text; for a drop-down only its own
        // entries. German messages for the window, English ones for the command line.
        QStringList values(const QString& given, QString& error, bool german) const;

        // Fills the page with the starting inputs and the value and presses "Berechnen".
        Point calculate(const QString& value);
        // Every value in turn; onPoint returns false to stop. Returns the points done.
        QList<Point> run(const QStringList& values,
                         const std::function<bool(int, const Point&)>& onPoint = {});

        // The table as a spreadsheet takes it: the varied value, the shown fields, the warning.
        QStringList csvHeader() const;
        QList<QStringList> csvRows(const QList<Point>& points) const;

    private:
        void put(QWidget* field, const QString& value);

        Page* m_page;
        QList<SavedFieldRecord> m_start;
        QList<FieldInfo> m_inputs;
        QList<FieldInfo> m_results;
        FieldInfo m_varied;
        QList<FieldInfo> m_shown;
    };

} // namespace Variation

} // namespace Tessaro
