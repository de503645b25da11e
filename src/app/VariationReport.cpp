/*
 * Turns a finished sweep into a chart and a PDF report. makeChart draws a bar chart when the
 * varied field is a drop-down and a line chart otherwise, in each case over only the shown fields
 * that hold numbers, with verdict colours carried into points or bars. writePdf lays out one A4
 * document in millimetres: letterhead, order block, title with date, the chart rendered through a
 * graphics scene, and the table from the sweep's CSV methods, its head repeated on every new page.
 */
#include "app/VariationReport.h"

#include "reports/document/Letterhead.h"
#include "shell/core/WinColor.h"
#include "shell/widgets/Colors.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDate>
#include <QFile>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QValueAxis>
#include <cmath>

namespace Tessaro::Variation {

namespace {

    bool isVerdict(const std::optional<int>& color)
    {
        // Only the two verdict colours count; any other field colour, or none, is not a verdict.
        return color && (*color == WinColor::VerdictRed || *color == WinColor::VerdictGreen);
    }

    // Verdict colours as the page shows them are pale backgrounds; on a white chart the points
    // need the same hue a little stronger.
    QColor pointColor(int winColor)
    {
        return toQColor(winColor).darker(125);
    }

    // The shown fields that hold a number in at least one point that went through.
    QList<int> numericColumns(const Sweep& sweep, const QList<Point>& points)
    {
        // These are indices into sweep.shown() and so also into each Point's cells. A column is
        // taken at its first non-failed point whose cell parses.
        QList<int> columns;
        for (int c = 0; c < sweep.shown().size(); ++c)
            for (const Point& p : points)
                if (!p.failed() && numberIn(p.cells[c].text)) {
                    columns.append(c);
                    break;
                }
        return columns;
    }

    // One result: its caption and unit. More: the legend names them, the axis their units.
    QString valueAxisTitle(const Sweep& sweep, const QList<int>& columns)
    {
        // Units are gathered once each, in column order: units bar, bar and mm give "Wert [bar,
        // mm]", and no units at all give "Wert".
        if (columns.size() == 1)
            return sweep.shown()[columns.first()].title();
        QStringList units;
        for (int c : columns)
            if (const QString& unit = sweep.shown()[c].unit; !unit.isEmpty() && !units.contains(unit))
                units.append(unit);
        return units.isEmpty() ? QStringLiteral("Wert")
                               : QStringLiteral("Wert [%1]").arg(units.join(QStringLiteral(", ")));
    }

    void niceRange(QValueAxis* axis)
    {
        // A zero-width range, as from a single point or equal values, is widened by one each way
        // before nicening: all values 5 give 4 to 6.
        if (axis->min() == axis->max())
            axis->setRange(axis->min() - 1, axis->max() + 1);
        axis->applyNiceNumbers();
    }

    QChart* lineChart(const Sweep& sweep, const QList<Point>& points, const QList<int>& columns)
    {
        auto* chart = new QChart;
        auto* x = new QValueAxis;
        x->setTitleText(sweep.varied().title());
        auto* y = new QValueAxis;
        y->setTitleText(valueAxisTitle(sweep, columns));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        // The bounds are shared by every series, so all columns use one pair of axes.
        double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
        for (int c : columns) {
            auto* series = new QLineSeries;
            series->setName(sweep.shown()[c].caption);
            QList<QPointF> at;
            QList<std::pair<int, int>> verdicts;
            for (const Point& p : points) {
                const auto vx = numberIn(p.value);
                const auto vy = numberIn(p.cells[c].text);
                // Failed points, and points whose value or cell does not parse as a number, are
                // left out, so a series can have fewer points than the sweep.
                if (p.failed() || !vx || !vy)
                    continue;
                // at.size() before the append is the index this point will get in the series,
                // which the point configuration below needs.
                if (isVerdict(p.cells[c].color))
                    verdicts.append({ int(at.size()), *p.cells[c].color });
                at.append({ *vx, *vy });
                xMin = std::min(xMin, *vx);
                xMax = std::max(xMax, *vx);
                yMin = std::min(yMin, *vy);
                yMax = std::max(yMax, *vy);
            }
            series->replace(at);
            chart->addSeries(series);
            series->attachAxis(x);
            series->attachAxis(y);
            // A thousand markers would hide the line; verdicts are marked whatever their number.
            series->setPointsVisible(at.size() <= 60);
            series->setMarkerSize(5);
            // All at once: one by one, each would redraw the series.
            QHash<int, QHash<QXYSeries::PointConfiguration, QVariant>> marks;
            // Each verdict point gets the stronger verdict colour and size 6, and is made visible
            // even when the series hides its markers.
            for (const auto& [index, color] : std::as_const(verdicts))
                marks.insert(index,
                             { { QXYSeries::PointConfiguration::Color, pointColor(color) },
                               { QXYSeries::PointConfiguration::Size, 6.0 },
                               { QXYSeries::PointConfiguration::Visibility, true } });
            series->setPointsConfiguration(marks);
        }
        // xMin stays infinite only when no series got a point; the axes then keep their default
        // ranges.
        if (std::isfinite(xMin)) {
            x->setRange(xMin, xMax);
            y->setRange(yMin, yMax);
            niceRange(x);
            niceRange(y);
        }
        return chart;
    }

    QChart* barChart(const Sweep& sweep, const QList<Point>& points, const QList<int>& columns)
    {
        auto* chart = new QChart;
        auto* series = new QBarSeries;
        auto* x = new QBarCategoryAxis;
        x->setTitleText(sweep.varied().title());
        QStringList categories;
        // Every point is a category, failed ones included, so the bars stay lined up with the
        // varied values.
        for (const Point& p : points)
            categories.append(p.value);
        x->append(categories);
        auto* y = new QValueAxis;
        y->setTitleText(valueAxisTitle(sweep, columns));
        // Starting at zero keeps zero inside the axis: bar values 3 to 8 give a range of 0 to 8
        // before nicening.
        double yMin = 0, yMax = 0;
        for (int c : columns) {
            auto* set = new QBarSet(sweep.shown()[c].caption);
            // One set has one selection colour: a red verdict is the one worth seeing.
            set->setSelectedColor(pointColor(WinColor::VerdictRed));
            for (int i = 0; i < points.size(); ++i) {
                const Point& p = points[i];
                // Failed points and cells without a number give a zero bar rather than a gap.
                const double v = p.failed() ? 0 : numberIn(p.cells[c].text).value_or(0);
                set->append(v);
                if (!p.failed() && p.cells[c].color == WinColor::VerdictRed)
                    set->selectBar(i);
                yMin = std::min(yMin, v);
                yMax = std::max(yMax, v);
            }
            series->append(set);
        }
        chart->addSeries(series);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(x);
        series->attachAxis(y);
        y->setRange(yMin, yMax);
        niceRange(y);
        return chart;
    }

    // Paper in millimetres, drawn at the writer's resolution.
    struct Paper
    {
        QPdfWriter& pdf;
        // Converts millimetres to device units: at 300 dpi, 10 mm is 10 × 300 / 25.4, about 118.
        double mm(double v) const { return v * pdf.resolution() / 25.4; }
        QRectF box(double x, double y, double w, double h) const { return { mm(x), mm(y), mm(w), mm(h) }; }
    };

    const char* const kOrderLabels[][2] = {
        { "customer", "Auftraggeber" },
        { "ordernumber", "Bestellung Nummer" },
        { "workingnumber", "Auftrag Nummer" },
        { "manufacturer", "Hersteller" },
        { "object", "Gegenstand" },
        { "drawingnumber", "Zeichnung Nummer" },
        { "rev", "Revision" },
    };

    QString orderValue(const OrderValues& order, const char* name)
    {
        for (const auto& [n, v] : order)
            if (n == QLatin1String(name))
                return v;
        return {};
    }

} // namespace

// The chart is created with new and returned without an owner; writePdf hands it to a scene.
QChart* makeChart(const Sweep& sweep, const QList<Point>& points)
{
    const QList<int> columns = numericColumns(sweep, points);
    QChart* chart
        = sweep.varied().dropDown ? barChart(sweep, points, columns) : lineChart(sweep, points, columns);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Axis labels with the decimal comma, as the figures in the table.
    chart->setLocale(QLocale(QLocale::German, QLocale::Germany));
    chart->setLocalizeNumbers(true);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

bool writePdf(const QString& path, const QString& pageCaption, const Sweep& sweep, const QList<Point>& points,
              const OrderValues& order, QString& error)
{
    // Drawn into memory first: a file that cannot be written is never left half-written.
    const QString temp = path + QStringLiteral(".part");
    bool drawn = false;
    {
        QPdfWriter pdf(temp);
        pdf.setTitle(QStringLiteral("Variantenrechnung %1").arg(pageCaption));
        pdf.setCreator(QStringLiteral("Tessaro!"));
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        const Paper paper { pdf };
        QPainter p;
        if (p.begin(&pdf)) {
            // On a 210 by 297 mm sheet this leaves 20 mm on the left, 15 mm on the right and 15 mm
            // below the last row.
            const double left = 20, width = 175, bottom = 282;
            const QString manufacturer = orderValue(order, "manufacturer");
            // The letterhead's company follows the manufacturer order value, matched
            // case-insensitively; any other manufacturer, or none, gets the second letterhead.
            const QString company = manufacturer.contains(QLatin1String("Talmor"), Qt::CaseInsensitive)
                ? QStringLiteral("Talmor")
                : QStringLiteral("Korvane");
            const QImage head = drawLetterhead(company, 4);
            // Scaled to the full width with its aspect kept: a 2000 by 400 image becomes 175 by 35
            // mm.
            const double headHeight = width * head.height() / head.width();
            QFont font(QStringLiteral("Arial"));
            font.setPointSizeF(9);
            QFont bold = font;
            bold.setBold(true);
            QFont title = bold;
            title.setPointSizeF(13);

            double y = 10;
            p.drawImage(paper.box(left, y, width, headHeight), head);
            y += headHeight + 5;
            // The order block, two columns of label and value.
            for (int i = 0; i < 7; ++i) {
                // Entry i goes to column i % 2 and row i / 2. The seven entries fill rows 0 to 3,
                // the last one alone on the left, hence the 4 × 5 mm below plus 4 mm of space.
                const double x = left + (i % 2) * (width / 2);
                const double row = y + (i / 2) * 5;
                p.setFont(bold);
                p.drawText(paper.box(x, row, 35, 5), Qt::AlignLeft | Qt::AlignVCenter,
                           QString::fromUtf8(kOrderLabels[i][1]));
                p.setFont(font);
                p.drawText(paper.box(x + 35, row, width / 2 - 36, 5), Qt::AlignLeft | Qt::AlignVCenter,
                           orderValue(order, kOrderLabels[i][0]));
            }
            y += 4 * 5 + 4;
            p.setFont(title);
            p.drawText(paper.box(left, y, width, 8), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("Variantenrechnung %1: %2").arg(pageCaption, sweep.varied().title()));
            p.setFont(font);
            p.drawText(paper.box(left, y, width, 8), Qt::AlignRight | Qt::AlignVCenter,
                       QLocale(QLocale::German).toString(QDate::currentDate(), QStringLiteral("dd.MM.yyyy")));
            y += 10;

            {
                // The scene takes ownership of the chart and deletes it at the end of this block.
                QGraphicsScene scene;
                QChart* chart = makeChart(sweep, points);
                scene.addItem(chart);
                // The chart is laid out at 800 by 400 units and scaled into 175 by 87.5 mm,
                // keeping its 2:1 shape.
                const QSizeF size(800, 400);
                chart->setGeometry(QRectF(QPointF(0, 0), size));
                const QRectF target = paper.box(left, y, width, width * size.height() / size.width());
                scene.render(&p, target, QRectF(QPointF(0, 0), size));
                y += width * size.height() / size.width() + 5;
            }

            // The table, its head repeated on every page.
            const QStringList header = sweep.csvHeader();
            const QList<QStringList> rows = sweep.csvRows(points);
            const int columns = int(header.size());
            const double lastWidth = 45;
            // The note column is 45 mm and the others share the remaining 130 mm: four columns
            // give three of about 43.3 mm each. The max guards a table of one column.
            const double cellWidth = (width - lastWidth) / std::max(1, columns - 1);
            auto columnX = [&](int c) { return left + c * cellWidth; };
            auto columnW = [&](int c) { return c == columns - 1 ? lastWidth : cellWidth; };
            const double headHeightMm = 9, rowHeight = 4.8;
            auto drawHead = [&]() {
                p.setFont(bold);
                for (int c = 0; c < columns; ++c) {
                    const QRectF box = paper.box(columnX(c), y, columnW(c), headHeightMm);
                    p.fillRect(box, QColor(230, 230, 230));
                    p.drawRect(box);
                    p.drawText(box.adjusted(paper.mm(1), 0, -paper.mm(1), 0),
                               Qt::AlignCenter | Qt::TextWordWrap, header[c]);
                }
                y += headHeightMm;
                p.setFont(font);
            };
            drawHead();
            for (int r = 0; r < rows.size(); ++r) {
                // A row that would end below 282 mm starts a new page at 15 mm with the head drawn
                // again; later pages carry no letterhead.
                if (y + rowHeight > bottom) {
                    pdf.newPage();
                    y = 15;
                    drawHead();
                }
                for (int c = 0; c < columns; ++c) {
                    const QRectF box = paper.box(columnX(c), y, columnW(c), rowHeight);
                    // Table column c shows shown field c - 1. Column 0 (the varied value) and the
                    // note column get no fill, nor does any cell of a failed point.
                    const int shown = c - 1;
                    if (shown >= 0 && shown < sweep.shown().size() && !points[r].failed()) {
                        if (const auto color = points[r].cells[shown].color)
                            p.fillRect(box, toQColor(*color));
                    }
                    p.drawRect(box);
                    const bool last = c == columns - 1;
                    // The note column is red and left-aligned and the figures are black and
                    // right-aligned; the pen goes back to black after each cell.
                    p.setPen(last ? QColor(Qt::red) : QColor(Qt::black));
                    // The metrics are bound to the writer so widths match its resolution, and the
                    // text is cut with an ellipsis to the box width less 2 mm of padding.
                    p.drawText(box.adjusted(paper.mm(1), 0, -paper.mm(1), 0),
                               (last ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                               QFontMetricsF(font, &pdf)
                                   .elidedText(rows[r][c], Qt::ElideRight, box.width() - paper.mm(2)));
                    p.setPen(Qt::black);
                }
                y += rowHeight;
            }
            drawn = p.end();
        }
    }
    // The old file is removed only once drawing succeeded, because QFile::rename does not
    // overwrite an existing file.
    if (drawn)
        QFile::remove(path);
    // Any failure, in drawing or in renaming, removes the partial file and reports the path.
    if (!drawn || !QFile::rename(temp, path)) {
        QFile::remove(temp);
        error = QStringLiteral("cannot write \"%1\"").arg(path);
        return false;
    }
    return true;
}

} // namespace Tessaro::Variation
