#include "reports/layout/ReportLayout.h"

#include "reports/document/RtfFormats.h"

#include <QHash>
#include <QPainter>
#include <QSet>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace Tessaro::Layout {

namespace {

    using namespace Rtf;

    // The inset of the text from the print area that reports have always been printed with; a word
    // processor's template prints from the margins on.
    constexpr double kInset = 4;
    // Above and below the rule over a page's notes: 0.1 cm, as LibreOffice spaces it.
    constexpr double kNoteGap = 0.1 / 2.54 * kLayoutDpi;
    constexpr double kNoteRule = 2 * kNoteGap;

    // Layout metrics come from a fixed 96-dpi device, never from the screen or the printer.
    QPaintDevice* layoutDevice()
    {
        static QImage image = [] {
            QImage img(1, 1, QImage::Format_ARGB32);
            img.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
            img.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
            return img;
        }();
        return &image;
    }

    // A strip of a column that never splits over two pages: a line of text, a picture, a row of a
    // nested table. Its boxes stand relative to the strip's top-left corner.
    struct Slice
    {
        double height = 0;
        QVector<Box> boxes;
        QVector<int> notes; // the footnotes referenced on the strip, in their order
    };

    // A text with page fields, kept to be written again with the numbers of each page it lands on.
    struct FieldText
    {
        std::shared_ptr<const QTextLayout> measured;
        Block block;
        qsizetype from = 0, to = 0; // its runs
        double width = 0;
        std::vector<int> breaks; // where the measured lines start, but for the first
    };
    using FieldTexts = std::unordered_map<const QTextLayout*, FieldText>;

    void shift(QVector<Box>& boxes, const QVector<Box>& from, QPointF by)
    {
        for (Box b : from) {
            b.rect.translate(by);
            boxes.append(std::move(b));
        }
    }

    double sliceHeight(const QVector<Slice>& slices)
    {
        double h = 0;
        for (const Slice& s : slices)
            h += s.height;
        return h;
    }

    struct Paragraph
    {
        double before = 0, after = 0;
        QVector<Slice> lines;
        bool keep = false, keepNext = false;
        bool widows = false; // a page break leaves at least two lines on each side
    };

    struct CellBox
    {
        double x = 0, width = 0; // of the cell, from the table's left edge
        double pad = 0, padRight = 0, padTop = 0, padBottom = 0;
        double border[4] = {}; // top, left, bottom, right
        double lead = 0; // from the cell's top to its content: the row's share of the rules
        const Rtf::Span* span = nullptr;
        QVector<Slice> content;
        int rowSpan = 1;
    };

    struct RowBox
    {
        double height = 0;
        double lead = 0; // rules above the content
        int fixed = 0; // "\trrh"
        QVector<CellBox> cells; // those that start in this row
        bool kept = false;
        bool header = false;
        int groupEnd = 0; // rows up to here are joined by vertical merges
        QVector<int> notes; // referenced in the row's cells
    };

    struct TableBox
    {
        double left = 0; // from the column's left edge
        double tail = 0; // rules below the last row
        QVector<RowBox> rows;
        int headers = 0;
        std::shared_ptr<Grid> grid; // the spans the cells point into
    };

    // One top-level piece of the flow.
    struct Item
    {
        Paragraph para;
        std::shared_ptr<TableBox> table;
        int section = -1;
        bool breakBefore = false;
    };

    class Measure
    {
    public:
        Measure(const Document& doc, double pageHeight, FieldTexts* fields = nullptr)
            : m_doc(doc)
            , m_pageHeight(pageHeight)
            , m_fields(fields)
        {
        }

        Paragraph paragraph(const Block& b, double width) const
        {
            Paragraph para;
            const ParaProps& pp = b.para;
            para.before = px(pp.spaceBefore);
            para.after = px(pp.spaceAfter);
            para.keep = pp.keep;
            para.keepNext = pp.keepNext;
            para.widows = pp.widowControl < 0 ? m_doc.widowControl : pp.widowControl > 0;
            // Text and pictures in their order; a picture stands on a line of its own.
            qsizetype from = 0;
            for (qsizetype i = 0; i <= b.runs.size(); ++i) {
                if (i < b.runs.size() && b.runs[i].image.isEmpty())
                    continue;
                if (i > from || (b.runs.isEmpty() && i == 0))
                    textLines(b, from, i, width, para);
                if (i < b.runs.size())
                    pictureLine(b, b.runs[i], width, para);
                from = i + 1;
            }
            return para;
        }

        TableBox table(const Table& t, double width) const
        {
            TableBox box;
            box.grid = std::make_shared<Grid>(tableGrid(t));
            const Grid& g = *box.grid;
            const RowDef& first = t.rows.first().def;
            std::vector<double> colX;
            if (g.byEdges)
                for (int edge : g.bounds)
                    colX.push_back(px(edge - g.bounds.front()));
            const double tableWidth = colX.empty() ? width : colX.back();
            if (first.align == 1)
                box.left = std::max(0.0, (width - tableWidth) / 2);
            else if (first.align == 2)
                box.left = std::max(0.0, width - tableWidth);
            while (box.headers < t.rows.size() && t.rows[box.headers].def.header)
                ++box.headers;

            box.rows.resize(t.rows.size());
            for (int r = 0; r < t.rows.size(); ++r) {
                const Row& row = t.rows[r];
                RowBox& rb = box.rows[r];
                rb.kept = keptRow(row);
                rb.header = r < box.headers;
                rb.fixed = row.def.height;
                rb.groupEnd = r;
                const double pad = px(row.def.gap);
                for (const Span& s : g.rows[r]) {
                    if (s.absorbed || s.c0 >= g.columns)
                        continue;
                    CellBox c;
                    c.span = &s;
                    c.rowSpan = s.rowSpan;
                    if (g.byEdges) {
                        c.x = colX[std::min<size_t>(s.c0, colX.size() - 1)];
                        c.width = colX[std::min<size_t>(std::min(s.c1, g.columns), colX.size() - 1)] - c.x;
                    } else {
                        c.x = px(s.left - row.def.left);
                        c.width = px(s.right - s.left);
                    }
                    // A cell's own padding, else the row's, else the gap left and right.
                    double given[4] = { 0, pad, 0, pad };
                    for (int side = 0; side < 4; ++side)
                        for (const auto& [value, unit] :
                             { std::pair(row.def.padding[side], row.def.paddingUnit[side]),
                               std::pair(s.def ? s.def->padding[side] : -1,
                                         s.def ? s.def->paddingUnit[side] : -1) })
                            if (value >= 0 && unit != 0)
                                given[side] = px(value);
                    c.padTop = given[0];
                    c.pad = given[1];
                    c.padBottom = given[2];
                    c.padRight = given[3];
                    if (s.def)
                        for (int side = 0; side < 4; ++side) {
                            const Border& bd = s.def->borders[side];
                            c.border[side] = bd.style == 0 ? 0.0 : std::max(0.5, px(bd.widthTw));
                        }
                    c.content = column(spanBlocks(s), std::max(1.0, c.width - c.pad - c.padRight));
                    for (const Slice& line : c.content)
                        rb.notes += line.notes;
                    if (s.rowSpan == 1)
                        rb.height = std::max(rb.height, c.padTop + sliceHeight(c.content) + c.padBottom);
                    rb.cells.append(std::move(c));
                }
            }
            // Collapsed rules: a rule between two rows takes the wider of the two, the outer ones
            // half as much again.
            std::vector<double> tops(box.rows.size()), bottoms(box.rows.size());
            for (int r = 0; r < box.rows.size(); ++r)
                for (const CellBox& c : box.rows[r].cells) {
                    tops[r] = std::max(tops[r], c.border[0]);
                    bottoms[r] = std::max(bottoms[r], c.border[2]);
                }
            for (int r = 0; r < box.rows.size(); ++r) {
                RowBox& rb = box.rows[r];
                rb.lead = r == 0 ? 1.5 * tops[0] : std::max(bottoms[r - 1], tops[r]);
                for (CellBox& c : rb.cells)
                    c.lead = rb.lead;
                rb.height += rb.lead;
                if (rb.fixed > 0)
                    rb.height = std::max(rb.height, px(rb.fixed));
                else if (rb.fixed < 0)
                    rb.height = px(-rb.fixed);
            }
            // A cell merged over rows grows the last of them when its content needs it.
            for (int r = 0; r < box.rows.size(); ++r)
                for (const CellBox& c : box.rows[r].cells) {
                    if (c.rowSpan <= 1)
                        continue;
                    const int last = std::min<int>(r + c.rowSpan, box.rows.size()) - 1;
                    double h = 0;
                    for (int k = r; k <= last; ++k)
                        h += box.rows[k].height;
                    const double need = c.lead + c.padTop + sliceHeight(c.content) + c.padBottom;
                    if (need > h && box.rows[last].fixed >= 0)
                        box.rows[last].height += need - h;
                    box.rows[r].groupEnd = std::max(box.rows[r].groupEnd, last);
                }
            for (int r = 0, end = -1; r < box.rows.size(); ++r) {
                end = std::max(end, box.rows[r].groupEnd);
                box.rows[r].groupEnd = end;
            }
            box.tail = 1.5 * bottoms.back();
            return box;
        }

        // A cell's or a nested table's blocks as strips of a column.
        QVector<Slice> column(const QVector<Block>& blocks, double width) const
        {
            QVector<Slice> slices;
            double after = 0; // of the paragraph before, which the next one's space before takes in
            for (const Block& b : blocks) {
                if (b.table) {
                    if (b.table->rows.isEmpty())
                        continue;
                    after = 0; // a table follows right under the paragraph before it
                    const TableBox t = table(*b.table, width);
                    for (int r = 0; r < t.rows.size(); ++r) {
                        Slice s;
                        s.height = t.rows[r].height + (r + 1 == t.rows.size() ? t.tail : 0);
                        drawRow(m_doc, s.boxes, t, r, t.left, 0, rowSpanHeight(t, r));
                        s.notes = t.rows[r].notes;
                        slices.append(std::move(s));
                    }
                    continue;
                }
                Paragraph p = paragraph(b, width);
                if (p.lines.isEmpty())
                    continue;
                if (&b != blocks.data() && (&b - 1)->table && empty(b))
                    takeNoRoom(p);
                const double gap = std::max(after, p.before);
                p.lines.first().height += gap;
                for (Box& box : p.lines.first().boxes)
                    box.rect.translate(0, gap);
                after = p.after;
                slices += p.lines;
            }
            if (!slices.isEmpty())
                slices.last().height += after;
            return slices;
        }

        static bool empty(const Block& b)
        {
            for (const Run& r : b.runs)
                if (!r.text.isEmpty() || !r.image.isEmpty())
                    return false;
            return true;
        }

        // An empty paragraph right under a table ends the table; it takes no room of its own, only its
        // space below counts.
        static void takeNoRoom(Paragraph& p)
        {
            p.before = 0;
            for (Slice& s : p.lines)
                s.height = 0;
        }

        // Heights of the rows a cell starting in row r covers.
        static std::vector<double> rowSpanHeight(const TableBox& t, int r)
        {
            std::vector<double> h;
            for (int k = r; k <= t.rows[r].groupEnd; ++k)
                h.push_back(t.rows[k].height);
            return h;
        }

        // The cells that start in row r, drawn at (x, y); heights are those of the rows from r on.
        static void drawRow(const Document& doc, QVector<Box>& out, const TableBox& t, int r, double x,
                            double y, const std::vector<double>& heights,
                            const QVector<CellBox>* cells = nullptr)
        {
            for (const CellBox& c : cells ? *cells : t.rows[r].cells) {
                double h = 0;
                for (int k = 0; k < c.rowSpan && k < int(heights.size()); ++k)
                    h += heights[k];
                drawCell(doc, out, c, QRectF(x + c.x, y, c.width, h));
            }
        }

        static void drawCell(const Document& doc, QVector<Box>& out, const CellBox& c, const QRectF& rect)
        {
            const CellDef* def = c.span ? c.span->def : nullptr;
            if (const QColor shade = def ? color(doc, def->shading) : QColor(); shade.isValid()) {
                Box fill;
                fill.kind = Box::Kind::Fill;
                fill.rect = rect;
                fill.color = shade;
                out.append(fill);
            }
            const double content = sliceHeight(c.content);
            const double room = rect.height() - c.lead - c.padTop - c.padBottom;
            double y = rect.top() + c.lead + c.padTop;
            if (def && def->vAlign == 1)
                y += std::max(0.0, (room - content) / 2);
            else if (def && def->vAlign == 2)
                y += std::max(0.0, room - content);
            for (const Slice& s : c.content) {
                shift(out, s.boxes, QPointF(rect.left() + c.pad, y));
                y += s.height;
            }
            if (!def)
                return;
            const QPointF corners[4][2] = { { rect.topLeft(), rect.topRight() },
                                            { rect.topLeft(), rect.bottomLeft() },
                                            { rect.bottomLeft(), rect.bottomRight() },
                                            { rect.topRight(), rect.bottomRight() } };
            for (int side = 0; side < 4; ++side) {
                if (c.border[side] <= 0)
                    continue;
                Box rule;
                rule.kind = Box::Kind::Rule;
                rule.rect = QRectF(corners[side][0], corners[side][1]);
                rule.width = c.border[side];
                rule.style = def->borders[side].style;
                rule.color = color(doc, def->borders[side].color);
                if (!rule.color.isValid())
                    rule.color = Qt::black;
                out.append(rule);
            }
        }

    private:
        QTextOption option(const ParaProps& pp) const
        {
            static const Qt::Alignment aligns[]
                = { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify };
            QTextOption o(aligns[std::clamp(pp.align, 0, 3)]);
            o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            if (!pp.tabs.isEmpty()) {
                QList<QTextOption::Tab> tabs;
                static const QTextOption::TabType types[]
                    = { QTextOption::LeftTab, QTextOption::CenterTab, QTextOption::RightTab,
                        QTextOption::DelimiterTab };
                for (const TabStop& t : pp.tabs)
                    tabs.append(QTextOption::Tab(px(t.position), types[std::clamp(t.kind, 0, 3)],
                                                 t.kind == 3 ? QLatin1Char(',') : QChar()));
                o.setTabs(tabs);
            }
            return o;
        }

        double lineHeight(const ParaProps& pp, double natural) const
        {
            if (pp.lineSpacing == 0)
                return natural;
            if (pp.lineMultiple)
                return natural * std::abs(pp.lineSpacing) / 240.0;
            if (pp.lineSpacing > 0)
                return std::max(natural, px(pp.lineSpacing));
            return px(-pp.lineSpacing);
        }

        void textLines(const Block& b, qsizetype from, qsizetype to, double width, Paragraph& para) const
        {
            const std::shared_ptr<QTextLayout> layout = layOutText(b, from, to, width);
            const qsizetype first = para.lines.size();
            const QList<QTextLayout::FormatRange> formats = layout->formats();
            qsizetype format = 0;
            for (int n = 0; n < layout->lineCount(); ++n) {
                const QTextLine line = layout->lineAt(n);
                Slice s;
                s.height = lineHeight(b.para,
                                      m_doc.wordProcessor ? fontHeight(line, formats, format, layout->font())
                                                          : line.height());
                Box box;
                box.kind = Box::Kind::Text;
                box.rect = QRectF(0, 0, width, s.height);
                box.text = layout;
                box.line = n;
                s.boxes.append(box);
                para.lines.append(std::move(s));
            }
            // A note goes with the line that holds the end of its reference.
            int at = 0;
            bool fields = false;
            for (qsizetype i = from; i < to; ++i) {
                const Run& run = b.runs[i];
                at += int(run.text.size());
                fields = fields || run.field != Field::None;
                if (run.note < 0)
                    continue;
                int n = layout->lineForTextPosition(std::max(0, at - 1)).lineNumber();
                if (n < 0)
                    n = layout->lineCount() - 1;
                if (n >= 0)
                    para.lines[first + n].notes.append(run.note);
            }
            if (fields && m_fields) {
                FieldText f { layout, b, from, to, width, {} };
                const QString& text = layout->text();
                for (int n = 1; n < layout->lineCount(); ++n) {
                    const int start = layout->lineAt(n).textStart();
                    if (start > 0 && text[start - 1] != QChar::LineSeparator)
                        f.breaks.push_back(start);
                }
                m_fields->emplace(layout.get(), std::move(f));
            }
        }

    public:
        // A text with page fields as it shows on a page: its lines end where they ended when measured.
        std::shared_ptr<const QTextLayout> fieldText(const FieldText& f, int page, int pageCount) const
        {
            const FieldValues values { page, pageCount, &f.breaks };
            return layOutText(f.block, f.from, f.to, f.width, &values);
        }

    private:
        struct FieldValues
        {
            int page = 0, pageCount = 0;
            const std::vector<int>* breaks = nullptr;
        };

        // The lines of runs [from, to); with values, page fields show them and the lines are broken
        // at the given places only.
        std::shared_ptr<QTextLayout> layOutText(const Block& b, qsizetype from, qsizetype to, double width,
                                                const FieldValues* values = nullptr) const
        {
            const ParaProps& pp = b.para;
            QString text;
            QList<QTextLayout::FormatRange> formats;
            int measured = 0; // where the run starts in the text as measured
            std::size_t nextBreak = 0;
            const auto breakUpTo = [&](int limit) {
                while (values && nextBreak < values->breaks->size()
                       && (*values->breaks)[nextBreak] <= limit) {
                    text += QChar(QChar::LineSeparator);
                    ++nextBreak;
                }
            };
            for (qsizetype i = from; i < to; ++i) {
                const Run& run = b.runs[i];
                if (run.text.isEmpty())
                    continue;
                const int start = int(text.size());
                const int end = measured + int(run.text.size());
                if (values && run.field != Field::None) {
                    breakUpTo(measured);
                    text
                        += QString::number(run.field == Field::PageNumber ? values->page : values->pageCount);
                    breakUpTo(end - 1);
                } else {
                    const QString clean = cleanText(run.text);
                    int done = measured;
                    while (values && nextBreak < values->breaks->size()
                           && (*values->breaks)[nextBreak] < end) {
                        const int cut = std::max(done, (*values->breaks)[nextBreak]);
                        text += clean.mid(done - measured, cut - done);
                        breakUpTo(cut);
                        done = cut;
                    }
                    text += clean.mid(done - measured);
                }
                measured = end;
                formats.append({ start, int(text.size()) - start, charFormat(m_doc, run.props) });
            }
            const QTextCharFormat mark = charFormat(m_doc, b.mark);
            auto layout = std::make_shared<QTextLayout>(
                text, formats.isEmpty() ? mark.font() : formats.first().format.font(), layoutDevice());
            QTextOption o = option(pp);
            if (values)
                o.setWrapMode(QTextOption::NoWrap);
            layout->setTextOption(o);
            layout->setFormats(formats);
            layout->setCacheEnabled(true);
            const double left = px(pp.leftIndent), right = px(pp.rightIndent), first = px(pp.firstIndent);
            layout->beginLayout();
            for (int n = 0;; ++n) {
                QTextLine line = layout->createLine();
                if (!line.isValid())
                    break;
                // Leading in the height, as lines of text have always been spaced in reports.
                line.setLeadingIncluded(true);
                const double indent = left + (n == 0 && from == 0 ? first : 0);
                line.setLineWidth(std::max(1.0, width - indent - right));
                line.setPosition(QPointF(indent, 0));
            }
            layout->endLayout();
            return layout;
        }

        // A line as high as its fonts are at their exact size, as a word processor sets it: Qt's lines
        // are whole pixels high, of fonts rounded to whole pixels. Formats are in text order, and so
        // are the lines; "from" is the first format the line may hold.
        double fontHeight(const QTextLine& line, const QList<QTextLayout::FormatRange>& formats,
                          qsizetype& from, const QFont& plain) const
        {
            const int start = line.textStart(), end = start + line.textLength();
            while (from < formats.size() && formats[from].start + formats[from].length <= start)
                ++from;
            std::array<double, 3> most {}; // ascent, descent, leading
            bool any = false;
            for (qsizetype i = from; i < formats.size() && formats[i].start < std::max(end, start + 1); ++i) {
                const std::array<double, 3> m = fontMetrics(formats[i].format.font());
                for (int k = 0; k < 3; ++k)
                    most[k] = std::max(most[k], m[k]);
                any = true;
            }
            if (!any)
                most = fontMetrics(plain);
            return most[0] + most[1] + most[2];
        }

        std::array<double, 3> fontMetrics(const QFont& font) const
        {
            const QString key = font.key();
            if (const auto known = m_fontMetrics.constFind(key); known != m_fontMetrics.cend())
                return *known;
            const double size
                = font.pointSizeF() > 0 ? font.pointSizeF() * kLayoutDpi / 72 : font.pixelSize();
            // Measured large, where Qt's rounding to whole pixels does not show, and scaled down.
            QFont large(font);
            large.setPixelSize(100);
            const QFontMetricsF fm(large, layoutDevice());
            const std::array<double, 3> m { fm.ascent() * size / 100, fm.descent() * size / 100,
                                            fm.leading() * size / 100 };
            m_fontMetrics.insert(key, m);
            return m;
        }

        void pictureLine(const Block& b, const Run& run, double width, Paragraph& para) const
        {
            auto image = std::make_shared<QImage>(QImage::fromData(run.image));
            if (image->isNull())
                return;
            const ParaProps& pp = b.para;
            double w = run.imageWidthTw > 0 ? px(run.imageWidthTw) : image->width();
            double h = run.imageHeightTw > 0 ? px(run.imageHeightTw) : image->height();
            // A picture larger than the print area is shrunk into it, keeping its proportions; its
            // line also holds the text's descent and the paragraph's spacing.
            const QFontMetricsF fm(charFormat(m_doc, run.props).font(), layoutDevice());
            const double left = px(pp.leftIndent), right = px(pp.rightIndent);
            const double roomW = width - left - right - px(pp.firstIndent);
            const double roomH = m_pageHeight - para.before - para.after - fm.descent();
            if (w <= 0 || h <= 0)
                return;
            const double scale = std::min({ 1.0, std::max(1.0, roomW) / w, std::max(1.0, roomH) / h });
            w *= scale;
            h *= scale;
            double x = left;
            if (pp.align == 1)
                x = left + (width - left - right - w) / 2;
            else if (pp.align == 2)
                x = width - right - w;
            Slice s;
            // A line that holds nothing but the picture is as high as the picture.
            s.height = std::ceil(h);
            Box box;
            box.kind = Box::Kind::Picture;
            box.rect = QRectF(x, 0, w, h);
            box.picture = image;
            s.boxes.append(box);
            para.lines.append(std::move(s));
        }

        const Document& m_doc;
        double m_pageHeight;
        mutable QHash<QString, std::array<double, 3>> m_fontMetrics;
        FieldTexts* m_fields; // where texts with page fields are noted, if anywhere
    };

    class Flow
    {
    public:
        Flow(const Document& doc, const PageSettings& settings)
            : m_doc(doc)
            , m_settings(settings)
        {
        }

        QVector<Page> run()
        {
            startSection(nullptr);
            const QVector<Block>& blocks = m_doc.blocks;
            // Measured a section at a time: the width of its text depends on its paper.
            qsizetype i = 0;
            while (i < blocks.size()) {
                qsizetype end = i + 1;
                while (end < blocks.size() && blocks[end].section < 0)
                    ++end;
                if (blocks[i].section >= 0 && blocks[i].section < m_doc.sections.size()) {
                    startSection(&m_doc.sections[blocks[i].section]);
                }
                flowSection(i, end);
                i = end;
            }
            finishPage();
            // Notes too tall for the pages of their references go on over pages of their own.
            while (!m_carried.isEmpty()) {
                newPage(m_layout, true);
                finishPage();
            }
            writeFields();
            return m_pages;
        }

    private:
        // Room left for the body: the page's notes stand below it.
        double avail() const { return m_height - m_y - m_notesHeight; }
        double inset() const { return m_doc.wordProcessor ? 0 : kInset; }
        bool pageEmpty() const { return m_page.boxes.isEmpty() && m_y <= 0; }

        void startSection(const SectionPage* own)
        {
            if (own || m_pages.isEmpty())
                newPage(own ? sectionLayout(m_settings.paper, own, m_settings.margins)
                            : sectionLayout(m_settings.paper, nullptr, m_settings.margins),
                        own != nullptr);
        }

        void newPage(const QPageLayout& layout, bool force)
        {
            if (m_open && !force && pageEmpty())
                return;
            finishPage();
            m_layout = layout;
            const QSizeF paper = layout.fullRectPoints().size();
            const double wMm = paper.width() / 72.0 * 25.4, hMm = paper.height() / 72.0 * 25.4;
            const QMarginsF m = layout.margins(QPageLayout::Millimeter);
            const double bodyW = mmToLayout(qMax(10.0, wMm - m.left() - m.right()));
            const double bodyH = mmToLayout(qMax(10.0, hMm - m.top() - m.bottom()));
            m_page = Page();
            m_page.layout = layout;
            m_page.area = QRectF(mmToLayout(m.left()), mmToLayout(m.top()), bodyW, bodyH);
            m_origin = m_page.area.topLeft() + QPointF(inset(), inset());
            m_width = bodyW - 2 * inset();
            m_height = bodyH - 2 * inset();
            m_y = 0;
            m_bottom = 0;
            m_after = 0;
            m_open = true;
            // Notes carried over take at most half of the page, so the body goes on beside them.
            m_notes = std::exchange(m_carried, {});
            m_notesHeight = m_notes.isEmpty() ? 0 : std::min(kNoteRule + sliceHeight(m_notes), m_height / 2);
        }

        void nextPage() { newPage(m_layout, true); }

        void finishPage()
        {
            if (!m_open)
                return;
            placeNotes();
            m_pages.append(std::move(m_page));
            m_page = Page();
            m_open = false;
        }

        void put(const QVector<Box>& boxes, double x, double y)
        {
            shift(m_page.boxes, boxes, m_origin + QPointF(x, y));
            for (const Box& b : boxes)
                m_bottom = std::max(m_bottom, y + b.rect.bottom());
        }

        void flowSection(qsizetype from, qsizetype to)
        {
            Measure measure(m_doc, m_height, &m_fields);
            m_noteLines.clear(); // measured at the section's width
            std::vector<Item> items;
            for (qsizetype i = from; i < to; ++i) {
                const Block& b = m_doc.blocks[i];
                Item item;
                item.breakBefore = b.para.pageBreakBefore;
                if (b.table) {
                    if (b.table->rows.isEmpty())
                        continue;
                    item.table = std::make_shared<TableBox>(measure.table(*b.table, m_width));
                } else {
                    item.para = measure.paragraph(b, m_width);
                    if (!items.empty() && items.back().table && Measure::empty(b))
                        Measure::takeNoRoom(item.para);
                }
                items.push_back(std::move(item));
            }
            for (std::size_t i = 0; i < items.size(); ++i) {
                const double next = i + 1 < items.size() ? firstHeight(items[i + 1]) : 0;
                if (items[i].table)
                    flowTable(*items[i].table, items[i].breakBefore);
                else
                    flowParagraph(items[i].para, items[i].breakBefore, next);
            }
        }

        static double firstHeight(const Item& item)
        {
            if (item.table) {
                const TableBox& t = *item.table;
                double h = 0;
                for (int r = 0; r < t.rows.size() && r <= std::max(t.headers, t.rows[0].groupEnd); ++r)
                    h += t.rows[r].height;
                return h;
            }
            return item.para.lines.isEmpty() ? 0 : item.para.before + item.para.lines.first().height;
        }

        void flowParagraph(const Paragraph& p, bool breakBefore, double next)
        {
            if (breakBefore && !pageEmpty())
                nextPage();
            const double all = p.before + sliceHeight(p.lines) + p.after;
            double need = p.keep ? all : p.lines.isEmpty() ? 0 : p.before + together(p, 0);
            if (p.keepNext)
                need = all + next;
            // Heights of a word processor's lines are fractions: a hair's excess is rounding.
            if (need > avail() + 0.01 && need <= m_height && !pageEmpty())
                nextPage();
            // Space between two paragraphs is the larger of the two spaces, not their sum.
            m_y += std::max(m_after, p.before);
            for (qsizetype i = 0; i < p.lines.size(); ++i) {
                const Slice& s = p.lines[i];
                if (together(p, i) + notesHeight(s.notes) > avail() + 0.01 && !pageEmpty()
                    && m_page.boxes.size() > 0)
                    nextPage();
                put(s.boxes, 0, m_y);
                m_y += s.height;
                addNotes(s.notes);
            }
            m_after = p.after;
        }

        // The height of the lines from line i on that have to start on the same page: the line alone,
        // or, under widow control, the first two lines and the last two, and all of a paragraph of
        // two or three lines.
        static double together(const Paragraph& p, qsizetype i)
        {
            const qsizetype n = p.lines.size();
            if (i >= n)
                return 0;
            qsizetype last = i;
            if (p.widows && n <= 3)
                last = i == 0 ? n - 1 : i;
            else if (p.widows && (i == 0 || i == n - 2))
                last = i + 1;
            double h = 0;
            for (qsizetype k = i; k <= last; ++k)
                h += p.lines[k].height;
            return h;
        }

        double headerHeight(const TableBox& t) const
        {
            double h = 0;
            for (int r = 0; r < t.headers; ++r)
                h += t.rows[r].height;
            // Header rows as tall as half a page are not repeated.
            return h < m_height / 2 ? h : 0;
        }

        void placeRows(const TableBox& t, int from, int to)
        {
            for (int r = from; r <= to; ++r) {
                std::vector<double> heights;
                for (int k = r; k <= t.rows[from].groupEnd && k <= to; ++k)
                    heights.push_back(t.rows[k].height);
                QVector<Box> boxes;
                Measure::drawRow(m_doc, boxes, t, r, 0, 0, heights);
                put(boxes, t.left, m_y);
                m_y += t.rows[r].height;
                addNotes(t.rows[r].notes);
            }
        }

        void repeatHeaders(const TableBox& t)
        {
            if (t.headers > 0 && headerHeight(t) > 0)
                placeRows(t, 0, t.headers - 1);
        }

        void flowTable(const TableBox& t, bool breakBefore)
        {
            // Our own templates set a table right under the paragraph before it, a word processor
            // below that paragraph's space after.
            if (m_doc.wordProcessor)
                m_y = std::min(m_y + m_after, m_height);
            m_after = 0;
            if (breakBefore && !pageEmpty())
                nextPage();
            const double headers = headerHeight(t);
            for (int r = 0; r < t.rows.size();) {
                const int end = t.rows[r].groupEnd;
                double h = 0;
                bool kept = false;
                QVector<int> notes;
                for (int k = r; k <= end; ++k) {
                    h += t.rows[k].height;
                    kept = kept || t.rows[k].kept;
                    notes += t.rows[k].notes;
                }
                const bool fresh = m_y <= (r < t.headers ? 0 : headers) + 0.01;
                if (h + notesHeight(notes) <= avail() + 0.01) {
                    placeRows(t, r, end);
                } else if ((kept || r < t.headers) && h <= m_height - headers && !fresh) {
                    nextPage();
                    if (r >= t.headers)
                        repeatHeaders(t);
                    placeRows(t, r, end);
                } else if (end == r && !t.rows[r].header) {
                    breakRow(t, r, headers);
                } else {
                    // A group of merged rows taller than a page goes row by row.
                    if (!fresh && t.rows[r].height + notesHeight(t.rows[r].notes) > avail()) {
                        nextPage();
                        repeatHeaders(t);
                    }
                    placeRows(t, r, r);
                    r += 1;
                    continue;
                }
                r = end + 1;
            }
            m_y = std::min(m_y + t.tail, m_height);
        }

        // A row that does not fit goes on over the next pages, line by line in each cell.
        void breakRow(const TableBox& t, int r, double headers)
        {
            QVector<CellBox> cells = t.rows[r].cells;
            double height = t.rows[r].height;
            // The row's notes stand on the page where it starts.
            QVector<int> notes = t.rows[r].notes;
            for (;;) {
                const double top = t.rows[r].lead, bottom = 0;
                if (height + notesHeight(notes) <= avail() + 0.01) {
                    QVector<Box> boxes;
                    Measure::drawRow(m_doc, boxes, t, r, 0, 0, { height }, &cells);
                    put(boxes, t.left, m_y);
                    m_y += height;
                    addNotes(notes);
                    return;
                }
                // What of each cell fits above the page bottom; at least one strip on a fresh page.
                const double room = avail() - notesHeight(notes) - top - bottom;
                const bool fresh = m_y <= headers + 0.01;
                QVector<CellBox> here = cells, rest = cells;
                bool any = false, left = false;
                for (qsizetype i = 0; i < cells.size(); ++i) {
                    double used = 0;
                    qsizetype n = 0;
                    while (n < cells[i].content.size() && used + cells[i].content[n].height <= room) {
                        used += cells[i].content[n].height;
                        ++n;
                    }
                    if (n == 0 && fresh && !cells[i].content.isEmpty()) {
                        n = 1;
                    }
                    here[i].content = cells[i].content.mid(0, n);
                    rest[i].content = cells[i].content.mid(n);
                    any = any || n > 0;
                    left = left || !rest[i].content.isEmpty();
                }
                if (!any && !fresh) {
                    nextPage();
                    repeatHeaders(t);
                    continue;
                }
                addNotes(std::exchange(notes, {}));
                const double partHeight = std::max(avail(), 0.0);
                QVector<Box> boxes;
                Measure::drawRow(m_doc, boxes, t, r, 0, 0, { partHeight }, &here);
                put(boxes, t.left, m_y);
                m_y += partHeight;
                if (!left)
                    return;
                nextPage();
                repeatHeaders(t);
                cells = rest;
                height = 0;
                for (const CellBox& c : cells)
                    height = std::max(height, top + c.padTop + sliceHeight(c.content) + c.padBottom);
            }
        }

        const QVector<Slice>& noteLines(int note)
        {
            auto it = m_noteLines.find(note);
            if (it == m_noteLines.end())
                it = m_noteLines.insert(
                    note, Measure(m_doc, m_height, &m_fields).column(m_doc.notes.value(note), m_width));
            return *it;
        }

        bool unplaced(int note) const
        {
            return note >= 0 && note < m_doc.notes.size() && !m_placed.contains(note);
        }

        // What the notes not yet placed would take of the page, with the rule when they are its first.
        double notesHeight(const QVector<int>& notes)
        {
            double h = 0;
            for (int n : notes)
                if (unplaced(n))
                    h += sliceHeight(noteLines(n));
            return h > 0 && m_notes.isEmpty() ? h + kNoteRule : h;
        }

        // Each note once, also when its reference is in a header row repeated on the next page.
        void addNotes(const QVector<int>& notes)
        {
            for (int n : notes) {
                if (!unplaced(n))
                    continue;
                m_placed.insert(n);
                const QVector<Slice>& lines = noteLines(n);
                if (lines.isEmpty())
                    continue;
                m_notesHeight += sliceHeight(lines) + (m_notes.isEmpty() ? kNoteRule : 0);
                m_notes += lines;
            }
        }

        // The page's notes at its foot, under a short rule; what does not fit below the body goes on to
        // the next page, but a page without body takes at least one strip.
        void placeNotes()
        {
            if (m_notes.isEmpty())
                return;
            // Below what the body has drawn: the space it wants under its last line does not count.
            const bool body = !m_page.boxes.isEmpty();
            const double room = m_height - m_bottom;
            double h = kNoteRule;
            qsizetype n = 0;
            while (n < m_notes.size() && (h + m_notes[n].height <= room + 0.01 || (n == 0 && !body))) {
                h += m_notes[n].height;
                ++n;
            }
            m_carried = m_notes.mid(n);
            m_notes.resize(n);
            if (n > 0) {
                double y = std::max(m_height - h, m_bottom);
                const double ruleY = y + kNoteGap;
                Box rule;
                rule.kind = Box::Kind::Rule;
                rule.rect = QRectF(QPointF(0, ruleY), QPointF((m_width + 2 * inset()) / 3, ruleY));
                rule.width = 0.75;
                rule.color = Qt::black;
                put({ rule }, 0, 0);
                y += kNoteRule;
                for (const Slice& s : std::as_const(m_notes)) {
                    put(s.boxes, 0, y);
                    y += s.height;
                }
            }
            m_notes.clear();
            m_notesHeight = 0;
        }

        // Page fields show the page each line landed on and the number of pages.
        void writeFields()
        {
            if (m_fields.empty())
                return;
            const Measure measure(m_doc, m_height);
            const int count = int(m_pages.size());
            for (int i = 0; i < count; ++i) {
                std::unordered_map<const QTextLayout*, std::shared_ptr<const QTextLayout>> written;
                for (Box& b : m_pages[i].boxes) {
                    if (b.kind != Box::Kind::Text)
                        continue;
                    const auto f = m_fields.find(b.text.get());
                    if (f == m_fields.end())
                        continue;
                    std::shared_ptr<const QTextLayout>& text = written[b.text.get()];
                    if (!text)
                        text = measure.fieldText(f->second, i + 1, count);
                    b.text = text;
                }
            }
        }

        const Document& m_doc;
        PageSettings m_settings;
        QVector<Page> m_pages;
        Page m_page;
        QPageLayout m_layout;
        bool m_open = false;
        QPointF m_origin;
        double m_width = 0, m_height = 0, m_y = 0;
        double m_after = 0; // space the last paragraph wants below it
        double m_bottom = 0; // of what is drawn on the page
        FieldTexts m_fields;
        QHash<int, QVector<Slice>> m_noteLines; // the notes measured so far
        QSet<int> m_placed; // the notes given a page
        QVector<Slice> m_notes; // those at the foot of the page being filled
        double m_notesHeight = 0; // their room, with the rule
        QVector<Slice> m_carried; // what of the last page's notes did not fit there
    };

} // namespace

QVector<Page> layOut(const Rtf::Document& doc, const PageSettings& settings)
{
    return Flow(doc, settings).run();
}

void drawBoxes(QPainter& p, const Page& page)
{
    const double scale = p.device()->logicalDpiX() / kLayoutDpi;
    p.save();
    p.scale(scale, scale);
    // Fills first, so that no shading covers a rule or a line of text.
    for (const Box& b : page.boxes)
        if (b.kind == Box::Kind::Fill && b.color.isValid())
            p.fillRect(b.rect, b.color);
    for (const Box& b : page.boxes) {
        switch (b.kind) {
        case Box::Kind::Fill:
            break;
        case Box::Kind::Text:
            p.setPen(Qt::black);
            b.text->lineAt(b.line).draw(&p, b.rect.topLeft());
            break;
        case Box::Kind::Picture:
            p.drawImage(b.rect, *b.picture);
            break;
        case Box::Kind::Rule: {
            static const Qt::PenStyle styles[]
                = { Qt::NoPen, Qt::SolidLine, Qt::SolidLine, Qt::DotLine, Qt::DashLine };
            QPen pen(b.color, b.width, styles[std::clamp(b.style, 0, 4)], Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(QLineF(b.rect.topLeft(), b.rect.bottomRight()));
            break;
        }
        }
    }
    p.restore();
}

} // namespace Tessaro::Layout
