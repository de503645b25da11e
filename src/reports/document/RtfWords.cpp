/*
 * Turns single RTF control words into changes of the reader's formatting state, and answers the
 * lookups the parser makes while reading. charWord, paraWord and tableWord each take a word with
 * its numeric parameter, update the CharProps, ParaProps or TableDefs passed in, and report
 * whether the word was theirs. Table words build a RowDef one cell at a time: cell attributes
 * collect in TableDefs::pending until \cellx appends it, and border words go to whichever cell
 * side the last \clbrdr word chose. The charset, code-page and hex helpers serve the decoding of
 * text.
 */
#include "reports/document/RtfWords.h"

#include <QSet>
#include <algorithm>

namespace Tessaro::Rtf {

namespace {

    // Applies one attribute of a border word to the side of the pending cell that the last \clbrdr
    // word chose: what 0 sets the style, 1 the width in twips (clamped to 0..1440), and any other
    // value the colour index.
    void setBorder(TableDefs& t, int what, int value)
    {
        // With no side chosen (after \trowd, \cellx, \pard, a \trbrdr word or a paragraph border
        // word) the value is dropped, so row and paragraph borders never reach a cell.
        if (t.borderSide < 0)
            return;
        Border& b = t.pending.borders[t.borderSide];
        if (what == 0)
            b.style = value;
        else if (what == 1)
            b.widthTw = std::clamp(value, 0, 1440);
        else
            b.color = value;
    }

    // The side (top, left, bottom, right) a padding word's last letter names. Word writes a cell's
    // top padding as "\clpadl" and its left one as "\clpadt", and everyone reads them so; the unit
    // words ("\clpadf.") follow their padding word.
    int paddingSide(const Word& w, bool cell)
    {
        // The last letter picks the index into the top, left, bottom, right arrays: \clpadl with
        // cell true gives 0 (top), \trpaddl with cell false gives 1 (left), and any last letter
        // other than t, l or b counts as right.
        switch (w.text.back()) {
        case 't':
            return cell ? 1 : 0;
        case 'l':
            return cell ? 0 : 1;
        case 'b':
            return 2;
        default:
            return 3;
        }
    }

} // namespace

// Maps an RTF \fcharset number to a Windows code page, for example 128 to 932; charsets not listed
// give 0.
int codePageForCharset(int charset)
{
    switch (charset) {
    case 0:
    case 2:
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0;
    }
}

// Example: decoderName(codePageForCharset(128)) yields "Shift_JIS", while 1252 and the other pages
// not listed give null.
const char* decoderName(int codePage)
{
    switch (codePage) {
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 10000:
        return "macintosh";
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    default:
        return nullptr;
    }
}

// Accepts digits in either case, so 'b' and 'B' both give 11; any other character gives -1.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isSkippedDestination(const Word& w)
{
    // Built once on the first call. Lookup is by the word's exact text, so a name must match in
    // case and in length: \headerl is skipped, but a word merely starting with "header" is not.
    static const QSet<QByteArray> names = { "stylesheet",
                                            "info",
                                            "header",
                                            "headerl",
                                            "headerr",
                                            "headerf",
                                            "footer",
                                            "footerl",
                                            "footerr",
                                            "footerf",
                                            "nonshppict",
                                            "nonesttables",
                                            "listtable",
                                            "listoverridetable",
                                            "rsidtbl",
                                            "revtbl",
                                            "themedata",
                                            "colorschememapping",
                                            "datastore",
                                            "xmlnstbl",
                                            "generator",
                                            "pn",
                                            "pntxta",
                                            "pntxtb",
                                            "annotation",
                                            "xe",
                                            "tc",
                                            "tcn",
                                            "txe",
                                            "shpinst",
                                            "objdata",
                                            "filetbl",
                                            "latentstyles",
                                            "pgdsctbl",
                                            "template",
                                            "docvar",
                                            "userprops",
                                            "private",
                                            "bkmkstart",
                                            "bkmkend",
                                            "ftnsep",
                                            "ftnsepc",
                                            "ftncn",
                                            "aftnsep",
                                            "aftnsepc",
                                            "aftncn",
                                            "do",
                                            "atnid",
                                            "atnauthor",
                                            "comment",
                                            "title",
                                            "subject",
                                            "author",
                                            "operator",
                                            "keywords",
                                            "doccomm",
                                            "company",
                                            "category",
                                            "mmathPr",
                                            "listpicture",
                                            "picprop",
                                            "blipuid",
                                            "bliptag",
                                            "protusertbl",
                                            "wgrffmtfilter",
                                            "fchars",
                                            "lchars",
                                            "pgptbl",
                                            "passwordhash",
                                            "sp",
                                            "dptxbxtext",
                                            "background",
                                            "ud_skip" };
    return names.contains(w.text);
}

bool charWord(CharProps& c, const Word& w, bool has, int p)
{
    // A toggle word is on when it has no parameter or a nonzero one: \b and \b1 turn bold on, \b0
    // turns it off.
    const bool on = !has || p != 0;
    if (w == "plain") {
        // \plain resets every character property to the CharProps defaults, font and size
        // included.
        c = CharProps {};
    } else if (w == "f") {
        c.font = p;
    } else if (w == "fs") {
        // A bare \fs restores 24 half-points (12 pt). Values are clamped to 1..3276, so \fs0
        // becomes 1 and \fs99999 becomes 3276.
        c.halfPoints = std::clamp(has ? p : 24, 1, 3276);
    } else if (w == "b") {
        c.bold = on;
    } else if (w == "i") {
        c.italic = on;
    } else if (w == "strike" || w == "striked") {
        c.strike = on;
    } else if (w == "v") {
        c.hidden = on;
    } else if (w == "ul" || w == "ulw" || w == "ulth") {
        // The underline variants are grouped into five drawn kinds, 1 through 5; any variant with
        // a zero parameter clears underline.
        c.underline = on ? 1 : 0;
    } else if (w == "uldb") {
        c.underline = on ? 2 : 0;
    } else if (w == "uld" || w == "ulthd") {
        c.underline = on ? 3 : 0;
    } else if (w.startsWith("uldash") || w.startsWith("ulthdash") || w == "ulldash" || w == "ulthldash") {
        c.underline = on ? 4 : 0;
    } else if (w == "ulwave" || w == "ulhwave" || w == "ululdbwave") {
        c.underline = on ? 5 : 0;
    } else if (w == "ulnone") {
        c.underline = 0;
    } else if (w == "cf") {
        c.foreground = p;
    } else if (w == "cb" || w == "highlight" || w == "chcbpat") {
        // Three different words feed the same background index, so whichever of them comes last
        // wins.
        c.background = p;
    } else if (w == "super") {
        c.script = 1;
    } else if (w == "sub") {
        c.script = -1;
    } else if (w == "nosupersub") {
        c.script = 0;
    } else {
        return false;
    }
    return true;
}

bool paraWord(ParaProps& a, const Word& w, int p, TableDefs& defs)
{
    // Measurements are clamped to ±100000 twips before use; flags and counts such as \slmult and
    // \itap read the raw p.
    const int tw = std::clamp(p, -100000, 100000);
    if (w == "pard") {
        a = ParaProps {};
        // \pard also clears the chosen border side, so border words after it cannot change a cell
        // definition.
        defs.borderSide = -1;
    } else if (w == "ql") {
        a.align = 0;
    } else if (w == "qc") {
        a.align = 1;
    } else if (w == "qr") {
        a.align = 2;
    } else if (w == "qj" || w == "qd") {
        a.align = 3;
    } else if (w == "li" || w == "lin") {
        a.leftIndent = tw;
    } else if (w == "ri" || w == "rin") {
        a.rightIndent = tw;
    } else if (w == "fi") {
        a.firstIndent = tw;
    } else if (w == "sb") {
        // Negative space before or after is raised to 0, while indents and \sl keep their sign;
        // for example \fi-360 stays -360.
        a.spaceBefore = std::max(0, tw);
    } else if (w == "sa") {
        a.spaceAfter = std::max(0, tw);
    } else if (w == "sl") {
        a.lineSpacing = tw;
    } else if (w == "slmult") {
        // With \slmult1 the layout reads \sl as a multiple of the natural line height (240 being
        // single); with \slmult0 it reads \sl as a height in twips.
        a.lineMultiple = p != 0;
    } else if (w == "intbl") {
        a.inTable = true;
    } else if (w == "itap") {
        a.nesting = std::clamp(p, 0, kMaxNesting);
    } else if (w == "pagebb") {
        a.pageBreakBefore = true;
    } else if (w == "keep") {
        a.keep = true;
    } else if (w == "keepn") {
        a.keepNext = true;
    } else if (w == "widctlpar" || w == "nowidctlpar") {
        // This is the only place the value becomes 1 or 0; the layout falls back to the document's
        // widow setting while the value is negative.
        a.widowControl = w == "widctlpar" ? 1 : 0;
    } else if (w == "tqc" || w == "tqr" || w == "tqdec") {
        // A tab-kind word only records 1 (centre), 2 (right) or 3 (decimal) for the stop that
        // follows, and has no effect until \tx or \tb comes.
        defs.tabKind = w == "tqc" ? 1 : w == "tqr" ? 2 : 3;
    } else if (w == "tx" || w == "tb") {
        // A paragraph keeps at most 64 stops and further ones are dropped, but the pending kind is
        // reset either way, so it cannot carry over to a later stop. A \tb stop is always kind 0.
        if (a.tabs.size() < 64)
            a.tabs.append({ std::max(0, tw), w == "tb" ? 0 : defs.tabKind });
        defs.tabKind = 0;
    } else if (w == "brdrt" || w == "brdrb" || w == "brdrl" || w == "brdrr" || w == "box") {
        defs.borderSide = -1; // paragraph borders are not drawn
    } else {
        return false;
    }
    return true;
}

bool tableWord(TableDefs& t, const Word& w, int p)
{
    // Every word with a tr, cl or brdr prefix, and \cellx, is claimed here and returns true even
    // when no branch below matches, for example \brdrbtw or a \tr word that is not listed.
    if (!(w.startsWith("tr") || w.startsWith("cl") || w.startsWith("brdr") || w == "cellx"))
        return false;
    if (w == "trowd") {
        // An empty \trowd (no \cellx since the last one) leaves previous alone, so rows that bring
        // no definition keep the last real one.
        if (!t.def.cells.isEmpty())
            t.previous = t.def;
        t.def = RowDef {};
        t.pending = CellDef {};
        t.borderSide = -1;
    } else if (w == "cellx") {
        // \cellx closes the pending cell at its right edge. Beyond kMaxCellsPerRow cells the
        // definition is discarded, but pending is reset either way. Example: \clvertalc\cellx2000
        // appends a cell with vAlign 1 and right 2000.
        t.pending.right = std::clamp(p, -100000, 100000);
        if (t.def.cells.size() < kMaxCellsPerRow)
            t.def.cells.append(t.pending);
        t.pending = CellDef {};
        t.borderSide = -1;
    } else if (w == "trgaph") {
        t.def.gap = std::clamp(p, 0, 2000);
    } else if (w == "trleft") {
        t.def.left = std::clamp(p, -100000, 100000);
    } else if (w == "trqc") {
        t.def.align = 1;
    } else if (w == "trqr") {
        t.def.align = 2;
    } else if (w == "trql") {
        t.def.align = 0;
    } else if (w == "trhdr") {
        t.def.header = true;
    } else if (w == "trkeep") {
        t.def.keep = true;
    } else if (w == "trrh") {
        // The sign of \trrh is kept within ±31680, because the layout reads a negative height as
        // an exact row height.
        t.def.height = std::clamp(p, -31680, 31680);
    } else if (w == "clcbpat") {
        t.pending.shading = p;
    } else if (w == "clmgf") {
        t.pending.mergeFirst = true;
    } else if (w == "clmrg") {
        t.pending.mergeNext = true;
    } else if (w == "clvmgf") {
        t.pending.vMergeFirst = true;
    } else if (w == "clvmrg") {
        t.pending.vMergeNext = true;
    } else if (w == "clpadl" || w == "clpadt" || w == "clpadb" || w == "clpadr") {
        // Cell padding goes to the pending cell and row padding to the row definition. The unit
        // words store 0..3 per side, and the layout uses a padding value only where its unit is
        // nonzero.
        t.pending.padding[paddingSide(w, true)] = std::clamp(p, 0, 2000);
    } else if (w == "clpadfl" || w == "clpadft" || w == "clpadfb" || w == "clpadfr") {
        t.pending.paddingUnit[paddingSide(w, true)] = std::clamp(p, 0, 3);
    } else if (w == "trpaddt" || w == "trpaddl" || w == "trpaddb" || w == "trpaddr") {
        t.def.padding[paddingSide(w, false)] = std::clamp(p, 0, 2000);
    } else if (w == "trpaddft" || w == "trpaddfl" || w == "trpaddfb" || w == "trpaddfr") {
        t.def.paddingUnit[paddingSide(w, false)] = std::clamp(p, 0, 3);
    } else if (w == "clvertalt") {
        t.pending.vAlign = 0;
    } else if (w == "clvertalc") {
        t.pending.vAlign = 1;
    } else if (w == "clvertalb") {
        t.pending.vAlign = 2;
    } else if (w == "clbrdrt") {
        // Side indices follow the order of the Border array: top 0, left 1, bottom 2, right 3, the
        // same order that paddingSide returns.
        t.borderSide = 0;
    } else if (w == "clbrdrl") {
        t.borderSide = 1;
    } else if (w == "clbrdrb") {
        t.borderSide = 2;
    } else if (w == "clbrdrr") {
        t.borderSide = 3;
    } else if (w.startsWith("trbrdr")) {
        // Row border words clear the chosen side, so the style, width and colour words that follow
        // them are ignored.
        t.borderSide = -1;
    } else if (w == "brdrnone" || w == "brdrnil") {
        // Style codes are 0 none, 1 solid, 2 double, 3 dotted and 4 dashed. The layout gives a
        // side with style 0 no rule at all.
        setBorder(t, 0, 0);
    } else if (w == "brdrdb") {
        setBorder(t, 0, 2);
    } else if (w == "brdrdot") {
        setBorder(t, 0, 3);
    } else if (w == "brdrdash" || w == "brdrdashsm" || w == "brdrdashd" || w == "brdrdashdd") {
        setBorder(t, 0, 4);
    } else if (w == "brdrw") {
        setBorder(t, 1, p);
    } else if (w == "brdrcf") {
        setBorder(t, 2, p);
    } else if (w.startsWith("brdr") && w != "brdrbtw" && w != "brdrbar") {
        setBorder(t, 0, 1); // single, thick, shadowed, hairline and the rest draw as a solid line
    }
    return true;
}

} // namespace Tessaro::Rtf
