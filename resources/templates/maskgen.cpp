// Turns a template description (*.mask) into the RTF report template and its backup.
//
//   tessaro_maskgen <description.mask> <Masken folder> <data folder>
//
// The description is UTF-8, one directive per line ("#" starts a comment):
//   file <name.rtf>          template file name; must be one of the built-in templates
//   backup <name.data>       its backup's file name, as the built-in catalogue has it (the build
//                            names both files as its outputs, so a missing one is made again)
//   company <name>           letterhead drawn at the top of the first page
//   title <text> / subtitle <text>
//   orderdata                the table of order data the preview fills in
//   heading <text>
//   text <text>
//   columns <w1> <w2> …      starts a table; widths in percent of the text width
//   header <c1> | <c2> | …   a shaded heading row; heading rows open the table and are repeated on
//                            every page the table continues on
//   row <c1> | <c2> | …
//   result <c1> | … | %x% | … a checked result: the cell holding just %x% also carries %c_x%,
//                            an added last cell %t_x%
//   signature                lines for name, date and signature
//   page                     continues on a new page
//   section portrait|landscape [<margin> | <left> <right> <top> <bottom>]
//                            continues on a new page with that A4 paper and margins in mm (19 when
//                            left out); before any content, title included, it sets up the first page
//   droppable %x%            continues on the last page, which the preview leaves out when the report
//                            variable %x% is empty; once, with no page or section after it, and x of
//                            letters, digits and "_". That page starts with a page break paragraph
//                            carrying the bookmark "DropIfEmpty_x", so the preview can find it.
// In cell and text, "_{…}" is set as subscript and "^{…}" as superscript.
#include "app/catalogue/PageCatalog.h"
#include "reports/document/Letterhead.h"
#include "shell/core/Cp1252.h"
#include "shell/core/ReverseStream.h"
#include "shell/core/Settings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <optional>

using namespace Tessaro;

namespace {

// A4 with 19 mm margins, the preview's default, all in twips.
constexpr int PaperW = 11906, PaperH = 16838, Margin = 1077;

// Colour table indices.
enum Colour
{
    Black = 1,
    Accent,
    HeaderShade,
    LabelShade,
    Rule,
    Muted
};

struct Style
{
    QColor accent, headerShade;
};

Style styleFor(const QString& company)
{
    const QColor shade
        = company == QLatin1String("Talmor") ? QColor(0xdc, 0xeb, 0xdf) : QColor(0xd9, 0xe2, 0xef);
    return { letterheadAccent(company), shade };
}

// Paper and margins of a section, in twips.
struct Section
{
    bool landscape = false;
    int left = Margin, right = Margin, top = Margin, bottom = Margin;

    int paperW() const { return landscape ? PaperH : PaperW; }
    int paperH() const { return landscape ? PaperW : PaperH; }
    int textWidth() const { return paperW() - left - right; }
};

// "portrait|landscape [<margin> | <left> <right> <top> <bottom>]"
std::optional<Section> parseSection(const QString& rest)
{
    const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || (words.size() != 1 && words.size() != 2 && words.size() != 5))
        return std::nullopt;
    Section s;
    if (words[0] == QLatin1String("landscape"))
        s.landscape = true;
    else if (words[0] != QLatin1String("portrait"))
        return std::nullopt;
    QList<int> twips;
    for (qsizetype i = 1; i < words.size(); ++i) {
        bool ok = false;
        const double mm = words[i].toDouble(&ok);
        if (!ok || mm < 0 || mm > 100)
            return std::nullopt;
        twips.append(qRound(mm * 1440 / 25.4));
    }
    if (twips.size() == 1)
        s.left = s.right = s.top = s.bottom = twips[0];
    else if (twips.size() == 4)
        s = { s.landscape, twips[0], twips[1], twips[2], twips[3] };
    if (s.textWidth() < 1440)
        return std::nullopt;
    return s;
}

QByteArray rtfColour(const QColor& c)
{
    return "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
        + QByteArray::number(c.blue()) + ";";
}

// Plain text to RTF: Windows-1252 as \'hh, anything beyond as \uN with "?" for old readers.
QByteArray escape(const QString& text)
{
    QByteArray out;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}')) {
            out += '\\';
            out += char(u);
        } else if (u >= 0x20 && u < 0x7f) {
            out += char(u);
        } else {
            const QByteArray b = Cp1252::encode(QString(ch));
            if (b.size() == 1 && b != "?") {
                out += "\\'" + QByteArray::number(uchar(b[0]), 16).rightJustified(2, '0');
            } else {
                out += "\\u" + QByteArray::number(short(u)) + '?';
            }
        }
    }
    return out;
}

// Text with "_{…}" and "^{…}" marks.
QByteArray rich(const QString& text)
{
    static const QRegularExpression mark(QStringLiteral("([_^])\\{([^}]*)\\}"));
    QByteArray out;
    qsizetype at = 0;
    for (auto it = mark.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += escape(text.mid(at, m.capturedStart() - at));
        out += m.captured(1) == QLatin1String("_") ? "{\\sub " : "{\\super ";
        out += escape(m.captured(2)) + "}";
        at = m.capturedEnd();
    }
    return out + escape(text.mid(at));
}

class Writer
{
public:
    Writer(const Style& style, const std::optional<Section>& first)
        : m_style(style)
        , m_first(first.value_or(Section()))
        , m_textWidth(m_first.textWidth())
    {
        // Without a section of their own, descriptions keep the output they always had.
        if (first)
            m_body += "\\sectd" + sectionFormat(m_first) + "\n";
    }

    QByteArray finish(const QString& title)
    {
        closeTable();
        QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031\\uc1\n"
                          "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
                          "{\\colortbl;"
            + rtfColour(Qt::black) + rtfColour(m_style.accent) + rtfColour(m_style.headerShade)
            + rtfColour(QColor(0xf4, 0xf4, 0xf4)) + rtfColour(QColor(0x80, 0x80, 0x80))
            + rtfColour(QColor(0x59, 0x59, 0x59)) + "}\n{\\info{\\title " + escape(title)
            + "}{\\author Tessaro}}\n\\paperw" + QByteArray::number(m_first.paperW()) + "\\paperh"
            + QByteArray::number(m_first.paperH()) + "\\margl" + QByteArray::number(m_first.left) + "\\margr"
            + QByteArray::number(m_first.right) + "\\margt" + QByteArray::number(m_first.top) + "\\margb"
            + QByteArray::number(m_first.bottom) + (m_first.landscape ? "\\landscape" : "") + "\\widowctrl\n";
        return head + m_body + "}\n";
    }

    void picture(const QByteArray& png, QSize px)
    {
        closeTable();
        const int goalH = m_textWidth * px.height() / px.width();
        m_body += "\\pard\\plain\\ql\\sa120\\f0\\fs20{\\pict\\pngblip\\picw" + QByteArray::number(px.width())
            + "\\pich" + QByteArray::number(px.height()) + "\\picwgoal" + QByteArray::number(m_textWidth)
            + "\\pichgoal" + QByteArray::number(goalH) + "\n";
        const QByteArray hex = png.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128)
            m_body += hex.mid(i, 128) + "\n";
        m_body += "}\\par\n";
    }

    void paragraph(const QByteArray& format, const QString& text)
    {
        closeTable();
        m_body += "\\pard\\plain" + format + " " + rich(text) + "\\par\n";
    }

    // A small paragraph of its own holds the break, so what follows starts the page whether it
    // is text or a table.
    void pageBreak(const QByteArray& bookmark = {})
    {
        closeTable();
        m_body += "\\pard\\plain\\f0\\fs8\\page";
        if (!bookmark.isEmpty())
            m_body += "{\\*\\bkmkstart " + bookmark + "}{\\*\\bkmkend " + bookmark + "}";
        m_body += "\\par\n";
    }

    void section(const Section& s)
    {
        closeTable();
        // As with a page break, a small paragraph opens the page: our reader would put the break
        // into a table's first cell.
        m_body
            += "\\pard\\plain\\f0\\fs8\\sect\\sectd" + sectionFormat(s) + "\n\\pard\\plain\\f0\\fs8\\par\n";
        m_textWidth = s.textWidth();
    }

    void columns(const QList<int>& percent)
    {
        closeTable();
        m_edges.clear();
        int sum = 0;
        for (int p : percent) {
            sum += p;
            m_edges.append(m_textWidth * sum / 100);
        }
        m_inTable = true;
        m_bodyRows = false;
    }

    // shade: colour index per cell, 0 for none.
    void row(const QStringList& cells, const QList<int>& shade, bool bold, bool header, int minHeight = 0)
    {
        m_bodyRows = m_bodyRows || !header;
        m_body += "\\trowd\\trgaph70\\trleft0\\trkeep";
        if (minHeight > 0)
            m_body += "\\trrh" + QByteArray::number(minHeight);
        if (header)
            m_body += "\\trhdr";
        m_body += "\n";
        for (int i = 0; i < m_edges.size(); ++i) {
            m_body += "\\clvertalc";
            for (const char* side : { "t", "l", "b", "r" })
                m_body
                    += QByteArray("\\clbrdr") + side + "\\brdrs\\brdrw10\\brdrcf" + QByteArray::number(Rule);
            if (i < shade.size() && shade[i])
                m_body += "\\clcbpat" + QByteArray::number(shade[i]);
            m_body += "\\cellx" + QByteArray::number(m_edges[i]) + "\n";
        }
        for (int i = 0; i < m_edges.size(); ++i) {
            const QString text = i < cells.size() ? cells[i].trimmed() : QString();
            // Values and verdicts stand centred, descriptions left.
            const bool centred = i >= 2;
            m_body += QByteArray("\\pard\\plain\\intbl") + (centred ? "\\qc" : "\\ql") + "\\f0\\fs18"
                + (bold ? "\\b" : "") + " " + rich(text) + "\\cell\n";
        }
        m_body += "\\row\n";
    }

    bool inTable() const { return m_inTable; }
    // Heading rows repeat only while they open the table.
    bool hasBodyRows() const { return m_bodyRows; }

    void closeTable()
    {
        if (m_inTable)
            m_body += "\\pard\\plain\\sa60\\f0\\fs8\\par\n";
        m_inTable = false;
    }

private:
    static QByteArray sectionFormat(const Section& s)
    {
        return QByteArray(s.landscape ? "\\lndscpsxn" : "") + "\\pgwsxn" + QByteArray::number(s.paperW())
            + "\\pghsxn" + QByteArray::number(s.paperH()) + "\\marglsxn" + QByteArray::number(s.left)
            + "\\margrsxn" + QByteArray::number(s.right) + "\\margtsxn" + QByteArray::number(s.top)
            + "\\margbsxn" + QByteArray::number(s.bottom);
    }

    Style m_style;
    Section m_first;
    int m_textWidth;
    QByteArray m_body;
    QList<int> m_edges;
    bool m_inTable = false;
    bool m_bodyRows = false;
};

// The order data of the preview, two pairs per row.
void orderData(Writer& w)
{
    w.columns({ 22, 28, 22, 28 });
    const QList<int> shade = { LabelShade, 0, LabelShade, 0 };
    w.row({ QStringLiteral("Auftraggeber"), QStringLiteral("%customer%"), QStringLiteral("Hersteller"),
            QStringLiteral("%manufacturer%") },
          shade, false, false);
    w.row({ QStringLiteral("Bestellung Nr."), QStringLiteral("%ordernumber%"), QStringLiteral("Gegenstand"),
            QStringLiteral("%object%") },
          shade, false, false);
    w.row({ QStringLiteral("Auftrag Nr."), QStringLiteral("%workingnumber%"), QStringLiteral("Zeichnung Nr."),
            QStringLiteral("%drawingnumber%") },
          shade, false, false);
    w.row({ QString(), QString(), QStringLiteral("Revision"), QStringLiteral("%rev%") }, shade, false, false);
    w.closeTable();
}

QByteArray pngBytes(const QImage& img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Full colour: a palette of 256 would break the letterhead's gradient into bands.
    img.save(&buffer, "PNG", 0);
    return bytes;
}

// The cell of a result row that holds nothing but the variable.
qsizetype valueCell(const QStringList& cells)
{
    static const QRegularExpression variable(QStringLiteral("^%[^%\\s]+%$"));
    for (qsizetype i = cells.size() - 1; i >= 0; --i)
        if (variable.match(cells[i].trimmed()).hasMatch())
            return i;
    return -1;
}

// The bookmark that marks the droppable page; bookmark names take letters, digits and "_" only.
QByteArray droppableBookmark(const QString& variable)
{
    static const QRegularExpression name(QStringLiteral("^%([A-Za-z0-9_]+)%$"));
    const auto m = name.match(variable);
    return m.hasMatch() ? "DropIfEmpty_" + m.captured(1).toLatin1() : QByteArray();
}

int fail(const QString& message)
{
    std::fprintf(stderr, "tessaro_maskgen: %s\n", qPrintable(message));
    return 1;
}

bool save(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(
            QStringLiteral("usage: tessaro_maskgen <description.mask> <Masken folder> <data folder>"));

    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read ") + args[1]);
    const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    const auto lineError = [&](int lineNo, const QString& what) {
        return fail(args[1] + QStringLiteral(":%1: ").arg(lineNo) + what);
    };

    // A section before any content sets up the first page, which the letterhead already stands on.
    QString file, declaredBackup, company = QStringLiteral("Korvane"), title;
    std::optional<Section> first;
    int firstLine = 0, lineNo = 0;
    bool content = false;
    for (const QString& line : lines) {
        ++lineNo;
        const QString l = line.trimmed();
        if (l.startsWith(QLatin1String("file ")))
            file = l.mid(5).trimmed();
        else if (l.startsWith(QLatin1String("backup ")))
            declaredBackup = l.mid(7).trimmed();
        else if (l.startsWith(QLatin1String("company ")))
            company = l.mid(8).trimmed();
        else if (l.startsWith(QLatin1String("title ")))
            title = l.mid(6).trimmed();
        if (l.startsWith(QLatin1String("section ")) && !content) {
            first = parseSection(l.mid(8).trimmed());
            if (!first)
                return lineError(lineNo, QStringLiteral("cannot read \"") + l + QStringLiteral("\""));
            firstLine = lineNo;
        }
        content = content
            || !(l.isEmpty() || l.startsWith(QLatin1Char('#')) || l.startsWith(QLatin1String("file "))
                 || l.startsWith(QLatin1String("backup ")) || l.startsWith(QLatin1String("company ")));
    }
    QString backup;
    registerReports();
    for (const CatalogueTemplate& t : defaultTemplates())
        if (t.file == file)
            backup = t.backup;
    if (backup.isEmpty())
        return fail(args[1] + QStringLiteral(": \"") + file + QStringLiteral("\" is no built-in template"));
    if (declaredBackup != backup)
        return fail(args[1] + QStringLiteral(": the backup of \"") + file + QStringLiteral("\" is \"")
                    + backup + QStringLiteral("\""));

    const Style style = styleFor(company);
    Writer w(style, first);
    // Twice the window's size, so the print stays sharp.
    const QImage head = drawLetterhead(company, 2);
    w.picture(pngBytes(head), head.size());

    int droppableLine = 0;
    bool droppableFilled = false;
    lineNo = 0;
    for (const QString& line : lines) {
        ++lineNo;
        const QString l = line.trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype space = l.indexOf(QLatin1Char(' '));
        const QString word = space < 0 ? l : l.left(space);
        const QString rest = space < 0 ? QString() : l.mid(space + 1).trimmed();
        const QStringList cells = rest.split(QLatin1Char('|'));
        const bool pageWord = word == QLatin1String("page") || word == QLatin1String("section")
            || word == QLatin1String("droppable");
        if (pageWord && droppableLine > 0)
            return lineError(
                lineNo,
                QStringLiteral("the droppable page of line %1 must stay the last page").arg(droppableLine));
        const bool meta = word == QLatin1String("file") || word == QLatin1String("backup")
            || word == QLatin1String("company");
        droppableFilled = droppableFilled || (droppableLine > 0 && !meta);
        if (meta) {
        } else if (word == QLatin1String("title")) {
            w.paragraph("\\qc\\sb120\\sa40\\f0\\fs32\\b\\cf" + QByteArray::number(Accent), rest);
        } else if (word == QLatin1String("subtitle")) {
            w.paragraph("\\qc\\sa200\\f0\\fs20\\cf" + QByteArray::number(Muted), rest);
        } else if (word == QLatin1String("heading")) {
            w.paragraph("\\keepn\\sb200\\sa80\\f0\\fs22\\b\\cf" + QByteArray::number(Accent), rest);
        } else if (word == QLatin1String("text")) {
            w.paragraph("\\sa80\\f0\\fs18", rest);
        } else if (word == QLatin1String("orderdata")) {
            orderData(w);
        } else if (word == QLatin1String("columns")) {
            QList<int> widths;
            for (const QString& n : rest.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widths.append(n.toInt());
            w.columns(widths);
        } else if (word == QLatin1String("header") && w.inTable()) {
            if (w.hasBodyRows())
                return lineError(lineNo, QStringLiteral("a heading row must open its table"));
            QList<int> shade(cells.size(), HeaderShade);
            w.row(cells, shade, true, true);
        } else if (word == QLatin1String("row") && w.inTable()) {
            w.row(cells, { LabelShade }, false, false);
        } else if (word == QLatin1String("result") && w.inTable() && valueCell(cells) >= 0) {
            QStringList c = cells;
            const qsizetype v = valueCell(cells);
            const QString name = c[v].trimmed();
            const QString stem = name.mid(1);
            c[v] = name + QStringLiteral("%c_") + stem;
            c.append(QStringLiteral("%t_") + stem);
            w.row(c, { LabelShade }, false, false);
        } else if (word == QLatin1String("signature")) {
            w.columns({ 34, 33, 33 });
            w.row({ QStringLiteral("Bearbeiter"), QStringLiteral("Datum"), QStringLiteral("Unterschrift") },
                  { HeaderShade, HeaderShade, HeaderShade }, true, false);
            w.row({}, {}, false, false, 700);
            w.closeTable();
        } else if (word == QLatin1String("page") && rest.isEmpty()) {
            w.pageBreak();
        } else if (word == QLatin1String("section") && parseSection(rest)) {
            if (lineNo != firstLine)
                w.section(*parseSection(rest));
        } else if (word == QLatin1String("droppable") && !droppableBookmark(rest).isEmpty()) {
            w.pageBreak(droppableBookmark(rest));
            droppableLine = lineNo;
        } else {
            return lineError(lineNo, QStringLiteral("cannot read \"") + l + QStringLiteral("\""));
        }
    }
    if (droppableLine > 0 && !droppableFilled)
        return lineError(droppableLine, QStringLiteral("the droppable page is empty"));

    const QByteArray rtf = w.finish(title);
    if (!QDir().mkpath(args[2]) || !QDir().mkpath(args[3]))
        return fail(QStringLiteral("cannot create the output folders"));
    if (!save(QDir(args[2]).filePath(file), rtf) || !save(QDir(args[3]).filePath(backup), reverseStream(rtf)))
        return fail(QStringLiteral("cannot write ") + file);
    return 0;
}
