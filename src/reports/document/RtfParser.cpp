/*
 * Reads RTF bytes into the Document model and returns the page setup that the document's own page
 * words ask for. One pass splits the input into braces, control words, hex escapes and plain
 * bytes. A stack of Group states carries character and paragraph properties and the destination,
 * so closing a brace restores them. Bytes are buffered per code page and decoded into runs.
 * Paragraph, cell and row ends turn runs into blocks, and table levels gather cells into rows and
 * tables. Footnotes park the body's state while their text is read, and section breaks wait for
 * the next top-level block.
 */
#include "reports/document/RtfParser.h"

#include "reports/document/RtfWords.h"
#include "shell/core/Cp1252.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace Tessaro::Rtf {

namespace {

    // Braces nested deeper than this are only counted in m_overflow. Their closing braces then
    // match up without touching the stack.
    constexpr int kMaxDepth = 512;
    // Numeric parameters saturate at two billion, so a long digit string cannot overflow the int
    // they are cast to.
    constexpr qint64 kParamLimit = 2'000'000'000;

    enum class Dest
    {
        Text,
        Skip,
        FontTable,
        ColorTable,
        Picture,
        FieldInstruction
    };

    struct Group
    {
        CharProps chars;
        ParaProps para;
        Dest dest = Dest::Text;
        int uc = 1;
        bool starred = false; // "\*" seen: unknown destination words make the group skipped
        bool uprChild = false; // inside \upr only the \ud alternative is read
        bool uprParent = false;
        Field field = Field::None; // of text read in a page field's result
    };

    // Everything a table level keeps between its rows.
    struct Level
    {
        std::shared_ptr<Table> table;
        QVector<Cell> cells;
        Cell cell;
        // A nested level never takes a section; only the first level is given one.
        int section = -1; // of a top-level table: the section it opens
        bool breakBefore = false;
    };

    // The body's state while a footnote's text is read into blocks of its own.
    struct NoteReading
    {
        bool active = false;
        // This is the stack size when the footnote started; closing the group at that size ends
        // the note.
        int depth = 0; // the group that holds the footnote
        int number = 0;
        // These hold the body's runs, table levels and pending break while the note uses the live
        // members. They start empty, so the swap gives the note a clean state.
        QVector<Run> bodyRuns;
        QVector<Level> bodyLevels;
        bool bodyBreakPending = false;
    };

    struct Picture
    {
        // The blip words set this kind; only a positive kind is kept as an image.
        int kind = 0; // 1 PNG, 2 JPEG, -1 other
        int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
        QByteArray data;
        // Holds the high half of a hex byte while its low half is still to come; -1 means none is
        // waiting.
        int nibble = -1;
    };

    class Parser
    {
    public:
        Parser(const QByteArray& in, Document& doc)
            : m_in(in)
            , m_doc(doc)
        {
            // Only the colour table is cleared. Blocks, sections, notes and fonts are added to
            // whatever doc already holds.
            m_doc.colors.clear();
        }

        RtfPageSetup run()
        {
            const qsizetype size = m_in.size();
            // Each branch advances m_pos by at least one byte, so the loop always ends.
            while (m_pos < size) {
                const char c = m_in[m_pos];
                if (c == '{') {
                    ++m_pos;
                    // Text read so far belongs to the group whose properties were in force, so it
                    // is flushed before the stack changes.
                    flushText();
                    m_skipFallback = 0;
                    pushGroup();
                } else if (c == '}') {
                    ++m_pos;
                    flushText();
                    m_skipFallback = 0;
                    // A closing brace before the document group has opened is ignored.
                    if (m_stack.isEmpty())
                        continue;
                    popGroup();
                    if (m_stack.isEmpty())
                        break; // the document group is closed; anything after it is not RTF
                } else if (c == '\\') {
                    controlToken();
                } else {
                    ++m_pos;
                    // Bytes outside the document group are ignored, and so are raw line breaks
                    // anywhere.
                    if (m_stack.isEmpty() || c == '\r' || c == '\n')
                        continue;
                    textByte(static_cast<unsigned char>(c));
                }
            }
            flushText();
            // If the input ends with the document group still open, the pending note and paragraph
            // are closed as its closing brace would have closed them.
            if (m_note.active && !m_stack.isEmpty())
                endNote();
            if (!m_runs.isEmpty() && !m_stack.isEmpty())
                endParagraph(Break::Par);
            // Any table that is still open is closed into the body.
            closeLevelsAbove(0);
            return m_page;
        }

    private:
        enum class Break
        {
            Par,
            Cell,
            NestCell
        };

        Group& g() { return m_stack.last(); }

        void pushGroup()
        {
            // Past the depth limit, the new group is not pushed; it is only counted.
            if (m_stack.size() >= kMaxDepth) {
                ++m_overflow;
                return;
            }
            if (m_stack.isEmpty()) {
                m_stack.append(Group {});
                return;
            }
            // A child copies its parent's state. starred is not inherited, and the upr mark moves
            // down exactly one level.
            Group child = g();
            child.starred = false;
            child.uprChild = child.uprParent;
            child.uprParent = false;
            m_stack.append(child);
        }

        void popGroup()
        {
            // A counted overflow brace only lowers the counter.
            if (m_overflow > 0) {
                --m_overflow;
                return;
            }
            if (m_note.active && m_stack.size() == m_note.depth)
                endNote();
            if (m_stack.size() == 1 && !m_runs.isEmpty())
                endParagraph(Break::Par); // a last paragraph without \par still counts
            const Group closed = m_stack.takeLast();
            // With the stack empty, the outer destination counts as Skip, so nothing from the
            // closed group is emitted.
            const Dest outer = m_stack.isEmpty() ? Dest::Skip : g().dest;
            // A font entry that ends at its brace rather than at a semicolon is committed here.
            if (closed.dest == Dest::FontTable)
                commitFont();
            // Only the outermost picture group finishes the picture. It is shown only when control
            // returns to visible body text.
            if (closed.dest == Dest::Picture && outer != Dest::Picture)
                finishPicture(outer == Dest::Text && !m_stack.isEmpty() && !g().chars.hidden);
            // When the instruction group closes, the enclosing group records whether the field is
            // a page field. Runs read later in it, and in the child groups it pushes, carry that
            // field.
            if (closed.dest == Dest::FieldInstruction && outer != Dest::FieldInstruction
                && !m_stack.isEmpty())
                g().field = pageField(m_fieldInstruction);
        }

        // --- tokens ---

        void controlToken()
        {
            const qsizetype size = m_in.size();
            // A backslash as the last byte ends the input.
            if (m_pos + 1 >= size) {
                m_pos = size;
                return;
            }
            const char c = m_in[m_pos + 1];
            if (isLetter(c)) {
                qsizetype p = m_pos + 1;
                const qsizetype start = p;
                while (p < size && isLetter(m_in[p]))
                    ++p;
                // Names are cut to 32 letters for comparison, but the scan still consumes every
                // letter.
                const Word word { m_in.mid(start, std::min<qsizetype>(p - start, 32)) };
                bool hasParam = false;
                bool negative = false;
                qint64 value = 0;
                // A minus sign counts only when a digit follows it.
                if (p + 1 < size && m_in[p] == '-' && isDigit(m_in[p + 1])) {
                    negative = true;
                    ++p;
                }
                while (p < size && isDigit(m_in[p])) {
                    hasParam = true;
                    value = std::min<qint64>(value * 10 + (m_in[p] - '0'), kParamLimit);
                    ++p;
                }
                // One space after the word is its delimiter and is consumed, not read as text.
                if (p < size && m_in[p] == ' ')
                    ++p;
                m_pos = p;
                if (m_stack.isEmpty())
                    return;
                // For example, "\li-720 " gives the word li with param -720 and hasParam true.
                const int param = static_cast<int>(negative ? -value : value);
                // \bin is handled before the fallback check and in every destination. Its bytes
                // must be skipped by count, not scanned as RTF.
                if (word == "bin") {
                    skipBinary(hasParam ? param : 0);
                    return;
                }
                flushText();
                if (m_skipFallback > 0) {
                    --m_skipFallback;
                    return;
                }
                controlWord(word, hasParam, param);
                return;
            }
            // Two hex digits form one byte, so \'e4 gives 228. If a digit is invalid, the byte is
            // dropped, but both characters are still consumed.
            if (c == '\'') {
                m_pos += 2;
                int byte = -1;
                if (m_pos + 1 < size) {
                    const int hi = hexValue(m_in[m_pos]), lo = hexValue(m_in[m_pos + 1]);
                    if (hi >= 0 && lo >= 0)
                        byte = hi * 16 + lo;
                    m_pos += 2;
                } else {
                    m_pos = size;
                }
                if (m_stack.isEmpty())
                    return;
                if (m_skipFallback > 0) {
                    --m_skipFallback;
                    return;
                }
                // Escaped bytes feed text, font names and field instructions only; everywhere else
                // they are dropped.
                if (byte >= 0
                    && (g().dest == Dest::Text || g().dest == Dest::FontTable
                        || g().dest == Dest::FieldInstruction))
                    addByte(static_cast<unsigned char>(byte));
                return;
            }
            m_pos += 2;
            if (m_stack.isEmpty())
                return;
            // Escaped braces and backslashes go through textByte as ordinary characters, and so
            // count toward a fallback skip.
            if (c == '{' || c == '}' || c == '\\') {
                textByte(static_cast<unsigned char>(c), true);
                return;
            }
            flushText();
            if (m_skipFallback > 0) {
                --m_skipFallback;
                return;
            }
            switch (c) {
            case '*':
                g().starred = true;
                break;
            case '~':
                appendVisible(QString(QChar(0x00A0)));
                break;
            case '_':
                appendVisible(QString(QChar(0x2011)));
                break;
            case '\r':
            case '\n':
                // A backslash followed by a raw line break ends a paragraph in body text.
                if (g().dest == Dest::Text)
                    endParagraph(Break::Par);
                break;
            case '\t':
                appendVisible(QStringLiteral("\t"));
                break;
            default:
                break; // \- optional hyphen, \: and \| index marks
            }
        }

        void skipBinary(int length)
        {
            // The length is clamped to the input that remains, and a negative count reads as zero.
            const qsizetype n = std::clamp<qsizetype>(length, 0, m_in.size() - m_pos);
            // Binary data is kept only inside a picture; anywhere else it is stepped over.
            if (!m_stack.isEmpty() && g().dest == Dest::Picture)
                m_pict.data.append(m_in.constData() + m_pos, n);
            m_pos += n;
        }

        void textByte(unsigned char b, bool literal = false)
        {
            if (m_skipFallback > 0) {
                --m_skipFallback;
                return;
            }
            // In text, control bytes below a space are dropped, except the tab.
            switch (g().dest) {
            case Dest::Text:
                if (b == '\t')
                    appendVisible(QStringLiteral("\t"));
                else if (b >= 0x20)
                    addByte(b);
                break;
            case Dest::FieldInstruction:
                if (b >= 0x20)
                    addByte(b);
                break;
            case Dest::FontTable:
                // In the font table, an unescaped semicolon ends the current font's name.
                if (b == ';' && !literal) {
                    flushText();
                    commitFont();
                } else if (b >= 0x20) {
                    addByte(b);
                }
                break;
            case Dest::ColorTable:
                // In the colour table only semicolons matter. Each one commits the colour
                // collected from the red, green and blue words.
                if (b == ';')
                    commitColor();
                break;
            // Hex digits pair up into bytes, and anything else, such as whitespace, is ignored. An
            // odd last digit stays in nibble and is dropped when the picture finishes.
            case Dest::Picture: {
                const int v = hexValue(char(b));
                if (v < 0)
                    break;
                if (m_pict.nibble < 0) {
                    m_pict.nibble = v;
                } else {
                    m_pict.data.append(char(m_pict.nibble * 16 + v));
                    m_pict.nibble = -1;
                }
                break;
            }
            case Dest::Skip:
                break;
            }
        }

        // --- text ---

        int currentCodePage()
        {
            // Font names are looked up under key -1 rather than under the current font. Without an
            // entry, the ANSI code page applies.
            const int font = g().chars.font >= 0 ? g().chars.font : m_doc.defaultFont;
            const int cp = m_fontCodePage.value(g().dest == Dest::FontTable ? -1 : font, 0);
            // Zero means the font named no code page.
            return cp ? cp : m_ansiCodePage;
        }

        void addByte(unsigned char b)
        {
            // Hidden body text is dropped byte by byte, before it ever reaches the buffer.
            if (g().dest == Dest::Text && g().chars.hidden)
                return;
            const int cp = currentCodePage();
            // A change of code page flushes the buffer, so each stretch of bytes is decoded with
            // its own code page.
            if (!m_bytes.isEmpty() && cp != m_bytesCodePage)
                flushText();
            m_bytesCodePage = cp;
            m_bytes.append(char(b));
        }

        void flushText()
        {
            if (m_bytes.isEmpty())
                return;
            const QString text = decode(m_bytes, m_bytesCodePage);
            m_bytes.clear();
            if (!m_stack.isEmpty())
                appendText(text);
        }

        QString decode(const QByteArray& bytes, int codePage)
        {
            // Code page 1252 goes to Cp1252::decode and skips the decoder cache.
            if (codePage == 1252)
                return Cp1252::decode(bytes);
            auto it = m_decoders.find(codePage);
            // Decoders are cached per code page. A failed one is stored as null, so each name is
            // tried only once.
            if (it == m_decoders.end()) {
                const char* known = decoderName(codePage);
                // A number with no known name is tried as "windows-" followed by the number, for
                // example "windows-1250".
                const QByteArray name = known ? QByteArray(known) : "windows-" + QByteArray::number(codePage);
                auto decoder
                    = std::make_unique<QStringDecoder>(name.constData(), QStringDecoder::Flag::Stateless);
                if (!decoder->isValid())
                    decoder.reset();
                it = m_decoders.emplace(codePage, std::move(decoder)).first;
            }
            // A code page no decoder can handle falls back to 1252.
            if (!it->second)
                return Cp1252::decode(bytes);
            return it->second->decode(bytes);
        }

        void appendVisible(const QString& text)
        {
            if (g().dest == Dest::Text && !g().chars.hidden)
                appendText(text);
        }

        void appendText(const QString& text)
        {
            if (text.isEmpty())
                return;
            // Text is routed by destination: font names and field instructions collect whole
            // strings, and only visible body text becomes runs.
            if (g().dest == Dest::FontTable) {
                m_fontName += text;
                return;
            }
            if (g().dest == Dest::FieldInstruction) {
                m_fieldInstruction += text;
                return;
            }
            if (g().dest != Dest::Text || g().chars.hidden)
                return;
            if (!m_runs.isEmpty()) {
                Run& last = m_runs.last();
                // Text joins the last run only if that run is plain text with the same properties
                // and field. An image run or a note reference therefore stays at the end of its
                // own run.
                if (last.image.isEmpty() && last.note < 0 && last.field == g().field
                    && last.props == g().chars) {
                    last.text += text;
                    return;
                }
            }
            Run run;
            run.text = text;
            run.props = g().chars;
            run.field = g().field;
            m_runs.append(run);
        }

        void commitFont()
        {
            const QString name = m_fontName.trimmed();
            m_fontName.clear();
            // The first definition of a font number wins, and an empty name is not stored.
            if (!name.isEmpty() && !m_doc.fontNames.contains(m_fontId))
                m_doc.fontNames.insert(m_fontId, name);
        }

        void commitColor()
        {
            // An entry without colour words, such as a bare ";", becomes an invalid colour.
            m_doc.colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
            m_red = m_green = m_blue = 0;
            m_colorSet = false;
        }

        void finishPicture(bool visible)
        {
            // The picture state is reset whether or not the picture is kept.
            Picture pict = std::move(m_pict);
            m_pict = Picture {};
            // Hidden pictures are dropped, as are those of other formats (kind -1 or 0) and those
            // without data.
            if (!visible || pict.kind <= 0 || pict.data.isEmpty())
                return;
            // Goals are twips; without them the picture's own size counts (pixels for PNG and JPEG).
            double w = pict.goalw > 0 ? pict.goalw : pict.picw * 15.0;
            // For example, picw 200 with no goal gives 3000 twips, and picscalex 50 then halves
            // that to 1500.
            double h = pict.goalh > 0 ? pict.goalh : pict.pich * 15.0;
            w = w * pict.scalex / 100.0;
            h = h * pict.scaley / 100.0;
            Run run;
            run.props = g().chars;
            run.image = pict.data;
            // An absurd size is brought down as a whole, so the picture keeps its proportions.
            const double over = std::max({ 1.0, w / 1e6, h / 1e6 });
            run.imageWidthTw = w / over;
            run.imageHeightTw = h / over;
            m_runs.append(run);
        }

        // --- structure ---

        QVector<Block>& container(int level)
        {
            // Level n's text goes into the current cell of table level n. Level 0 is the body, or
            // the note's blocks while a footnote is being read.
            if (level > 0)
                return m_levels[level - 1].cell.blocks;
            return m_note.active ? m_noteBlocks : m_doc.blocks;
        }

        void openLevelsTo(int level)
        {
            // Missing levels get new empty tables. Their section and break keep the Level
            // defaults, -1 and false.
            while (m_levels.size() < level)
                m_levels.append(Level { std::make_shared<Table>(), {}, {} });
        }

        void finishRow(int level)
        {
            Level& l = m_levels[level - 1];
            // A cell that holds blocks but was never closed by \cell becomes the row's last cell.
            if (!l.cell.blocks.isEmpty()) {
                l.cells.append(std::move(l.cell));
                l.cell = Cell {};
            }
            // A row with no cells adds nothing to the table.
            if (l.cells.isEmpty())
                return;
            TableDefs& defs = m_defs[level];
            Row row;
            // A row without its own cell definitions reuses the previous ones kept for its level.
            row.def = defs.def.cells.isEmpty() ? defs.previous : defs.def;
            row.cells = std::move(l.cells);
            l.cells.clear();
            l.table->rows.append(std::move(row));
        }

        void closeLevelsAbove(int level)
        {
            // Levels close innermost first. Each table's last row is finished, and a table with
            // rows becomes a block one level down, carrying the section and break it opened with;
            // a table without rows is dropped.
            while (m_levels.size() > level) {
                finishRow(int(m_levels.size()));
                std::shared_ptr<Table> table = m_levels.last().table;
                if (table->rows.isEmpty()) {
                    m_levels.removeLast();
                    continue;
                }
                Block block;
                block.table = table;
                block.section = m_levels.last().section;
                block.para.pageBreakBefore = m_levels.last().breakBefore;
                m_levels.removeLast();
                container(int(m_levels.size())).append(std::move(block));
            }
        }

        void endParagraph(Break kind)
        {
            flushText();
            Block block;
            block.para = g().para;
            block.mark = g().chars;
            block.runs = std::move(m_runs);
            m_runs.clear();
            // The paragraph's own level is capped at kMaxNesting. \cell then forces level 1, and
            // \nestcell forces at least level 2.
            int level = std::min(block.para.level(), kMaxNesting);
            if (kind == Break::Cell)
                level = 1;
            else if (kind == Break::NestCell)
                level = std::max(2, level);
            // Deeper tables are finished before this paragraph is placed. A plain paragraph after
            // a table, at level 0, closes that table into the body first.
            closeLevelsAbove(level);
            // This is true only when no table was open, so the paragraph is the first cell text of
            // a new top-level table.
            const bool opensTable = level > 0 && m_levels.isEmpty();
            openLevelsTo(level);
            // A break or section before a table belongs to the table, not to its first cell.
            if (level == 0 || opensTable) {
                const int section = takeSection();
                if (opensTable) {
                    m_levels.first().section = section;
                    m_levels.first().breakBefore = m_breakPending;
                } else {
                    block.section = section;
                    block.para.pageBreakBefore = block.para.pageBreakBefore || m_breakPending;
                }
            } else {
                // Inside a table that is already open, the pending break goes on the paragraph
                // itself.
                block.para.pageBreakBefore = block.para.pageBreakBefore || m_breakPending;
            }
            m_breakPending = false;
            QVector<Block>& target = container(level);
            const bool afterTable = !target.isEmpty() && target.last().table;
            // A cell end right after a nested table, with no text of its own, adds no empty
            // paragraph behind the table.
            if (kind == Break::Par || !block.runs.isEmpty() || !afterTable)
                target.append(std::move(block));
            if (kind != Break::Par) {
                // Cell ends move the current cell into the row. The level exists, because
                // openLevelsTo has just opened it.
                Level& l = m_levels[level - 1];
                // Word stops at 63 cells a row; beyond our limit the text joins the last cell.
                if (l.cells.size() >= kMaxCellsPerRow)
                    l.cells.last().blocks += l.cell.blocks;
                else
                    l.cells.append(std::move(l.cell));
                l.cell = Cell {};
            }
        }

        void endRow(int level)
        {
            flushText();
            // Text after the last cell end becomes a cell of its own before the row closes.
            if (!m_runs.isEmpty())
                endParagraph(level == 1 ? Break::Cell : Break::NestCell);
            // Closing and then reopening to this level finishes nested tables first. It also gives
            // a row a level even when no cell came before it.
            closeLevelsAbove(level);
            openLevelsTo(level);
            finishRow(level);
        }

        // The clamp gives body paragraphs level 1 as well, so cell definitions always land in a
        // valid slot of m_defs.
        int tableLevel() { return std::clamp(g().para.level(), 1, kMaxNesting); }

        void pageBreak()
        {
            flushText();
            if (!m_runs.isEmpty())
                endParagraph(Break::Par);
            // The break makes no block of its own. It waits for the next paragraph or table, which
            // takes it.
            m_breakPending = true;
        }

        // --- sections ---

        void sectionBreak()
        {
            pageBreak();
            // A section break closes every open table.
            closeLevelsAbove(0);
            m_sectionSeen = true;
            m_sectionPending = true;
            // The new section starts as a copy of the document page. Later section words overwrite
            // its fields and set ownSize or ownMargins.
            m_sect = SectionPage { m_page };
            m_sectContinuous = false;
        }

        // The section the next top-level block opens, -1 for none. A section that goes on on the same
        // page ("\sbknone") opens none while its page is that of the section before.
        int takeSection()
        {
            // While a note is being read, the pending section waits for the body's next block.
            if (!m_sectionPending || m_note.active)
                return -1;
            m_sectionPending = false;
            SectionPage s = m_sect;
            // Whatever the section did not set itself is copied from the document page now, so
            // document words read after the break count as well.
            if (!s.ownSize) {
                s.page.paperWidthMm = m_page.paperWidthMm;
                s.page.paperHeightMm = m_page.paperHeightMm;
            }
            if (!s.ownMargins) {
                s.page.marginLeftMm = m_page.marginLeftMm;
                s.page.marginRightMm = m_page.marginRightMm;
                s.page.marginTopMm = m_page.marginTopMm;
                s.page.marginBottomMm = m_page.marginBottomMm;
            }
            const SectionPage before
                = m_doc.sections.isEmpty() ? SectionPage { m_page } : m_doc.sections.last();
            // A continuous section whose page equals the previous section's page creates no
            // section and no page break.
            if (m_sectContinuous && samePage(s, before)) {
                m_breakPending = false;
                return -1;
            }
            m_doc.sections.append(s);
            // Any other new section starts on a new page.
            m_breakPending = true;
            return int(m_doc.sections.size() - 1);
        }

        static bool samePage(const SectionPage& a, const SectionPage& b)
        {
            const RtfPageSetup &p = a.page, &q = b.page;
            // Paper size, orientation, margins and whether the margins are the section's own must
            // all match.
            return p.paperWidthMm == q.paperWidthMm && p.paperHeightMm == q.paperHeightMm
                && p.landscape == q.landscape && a.ownMargins == b.ownMargins
                && p.marginLeftMm == q.marginLeftMm && p.marginRightMm == q.marginRightMm
                && p.marginTopMm == q.marginTopMm && p.marginBottomMm == q.marginBottomMm;
        }

        // --- footnotes ---

        // The body goes on where it was; the note's text is kept apart, referenced by the run before it.
        void startNote()
        {
            if (m_note.active) {
                // A footnote inside a footnote is skipped entirely.
                g().dest = Dest::Skip;
                return;
            }
            flushText();
            m_note.active = true;
            m_note.depth = int(m_stack.size());
            // If a body \chftn already counted this note, its number is reused; otherwise the
            // count goes up here. So "\chftn{\footnote ...}" counts the note only once.
            m_note.number = m_referencePending ? m_noteCount : ++m_noteCount;
            m_referencePending = false;
            // The body's runs, levels and pending break are parked, and the note starts from the
            // empty ones NoteReading holds.
            std::swap(m_runs, m_note.bodyRuns);
            std::swap(m_levels, m_note.bodyLevels);
            std::swap(m_breakPending, m_note.bodyBreakPending);
            // The note's own number is not raised like its reference, unless the note says so.
            g().chars.script = 0;
        }

        void endNote()
        {
            flushText();
            if (!m_runs.isEmpty())
                endParagraph(Break::Par);
            closeLevelsAbove(0);
            // The note's index in notes is its position, and the reference run below uses that
            // index.
            m_doc.notes.append(std::move(m_noteBlocks));
            m_noteBlocks.clear();
            // Any runs the note left over are discarded before the body's runs come back.
            m_runs.clear();
            std::swap(m_runs, m_note.bodyRuns);
            std::swap(m_levels, m_note.bodyLevels);
            std::swap(m_breakPending, m_note.bodyBreakPending);
            m_note = NoteReading {};
            // The reference goes on the body's last run. If there is no run, or the last one is an
            // image or already carries a note, an empty run with the current properties carries
            // it.
            if (m_runs.isEmpty() || !m_runs.last().image.isEmpty() || m_runs.last().note >= 0) {
                Run mark;
                mark.props = g().chars;
                m_runs.append(mark);
            }
            m_runs.last().note = int(m_doc.notes.size() - 1);
        }

        // "\chftn": the number of the footnote that follows, or in a footnote its own.
        void noteNumber()
        {
            // In the body, \chftn counts the note that follows. Inside a note it prints the note's
            // own number without counting.
            if (!m_note.active) {
                ++m_noteCount;
                m_referencePending = true;
            }
            appendVisible(QString::number(m_note.active ? m_note.number : m_noteCount));
        }

        // What a field's instruction makes of its result: "PAGE" and "NUMPAGES" with any switches.
        static Field pageField(const QString& instruction)
        {
            // Only the first word counts, cut at a backslash and made upper case. " page \*
            // MERGEFORMAT " gives PAGE, and "NUMPAGES\*Arabic" gives NUMPAGES.
            const QString name = instruction.simplified().section(u' ', 0, 0).section(u'\\', 0, 0).toUpper();
            if (name == QLatin1String("PAGE"))
                return Field::PageNumber;
            if (name == QLatin1String("NUMPAGES"))
                return Field::PageCount;
            return Field::None;
        }

        // --- control words ---

        // Page words before the first section break set up the document; later ones, document words
        // included as LibreOffice reads them, the section being read.
        void pageValue(double RtfPageSetup::*field, int twips, bool size)
        {
            // Zero and negative values are ignored, and values are capped at 1,000,000 twips.
            // \paperw11906 gives about 210 mm.
            if (twips <= 0)
                return;
            const double mm = std::min(twips, 1'000'000) * 25.4 / 1440.0;
            if (!m_sectionSeen) {
                m_page.*field = mm;
                return;
            }
            // After the first section break, the value goes to the section being read and marks
            // its size or margins as its own.
            m_sect.page.*field = mm;
            (size ? m_sect.ownSize : m_sect.ownMargins) = true;
        }

        void controlWord(const Word& w, bool has, int p)
        {
            Group& s = g();
            if (s.uprChild) {
                s.uprChild = false;
                if (w != "ud") {
                    s.dest = Dest::Skip;
                    return;
                }
            }
            if (s.starred) {
                s.starred = false;
                // After \*, only these words are understood. Any other word makes the group
                // skipped.
                if (w != "shppict" && w != "nesttableprops" && w != "ud" && w != "footnote"
                    && w != "fldinst") {
                    s.dest = Dest::Skip;
                    return;
                }
            }
            if (s.dest == Dest::Skip)
                return;
            if (w == "u") {
                int code = p < 0 ? p + 65536 : p;
                if (code >= 0 && code <= 0xFFFF)
                    appendVisible(QString(QChar(char16_t(code))));
                m_skipFallback = s.uc;
                return;
            }
            if (w == "uc") {
                s.uc = std::clamp(has ? p : 1, 0, 16);
                return;
            }
            switch (s.dest) {
            case Dest::Picture:
                pictureWord(w, p);
                return;
            case Dest::FontTable:
                fontTableWord(w, p);
                return;
            case Dest::ColorTable:
                // Each colour component is clamped to 0 to 255, and any one of them marks the
                // entry as a set colour.
                if (w == "red" || w == "green" || w == "blue") {
                    (w == "red" ? m_red : w == "green" ? m_green : m_blue) = std::clamp(p, 0, 255);
                    m_colorSet = true;
                }
                return;
            case Dest::FieldInstruction:
                return;
            default:
                break;
            }
            // The first handler that returns true ends the handling, and every other word goes to
            // specialWord. Row and cell definitions are those of the current paragraph's table
            // level.
            if (charWord(s.chars, w, has, p) || paraWord(s.para, w, p, m_defs[tableLevel()])
                || tableWord(m_defs[tableLevel()], w, p))
                return;
            specialWord(w, p);
        }

        void pictureWord(const Word& w, int p)
        {
            // The blip word sets the picture's kind; the other words only record its sizes and
            // scale.
            if (w == "pngblip")
                m_pict.kind = 1;
            else if (w == "jpegblip")
                m_pict.kind = 2;
            else if (w == "emfblip" || w == "wmetafile" || w == "macpict" || w == "dibitmap" || w == "wbitmap"
                     || w == "pmmetafile")
                m_pict.kind = -1;
            // Sizes are taken whole, however large: the picture is brought down as a whole when it is done.
            else if (w == "picw")
                m_pict.picw = std::max(p, 0);
            else if (w == "pich")
                m_pict.pich = std::max(p, 0);
            else if (w == "picwgoal")
                m_pict.goalw = std::max(p, 0);
            else if (w == "pichgoal")
                m_pict.goalh = std::max(p, 0);
            else if (w == "picscalex")
                m_pict.scalex = std::clamp(p, 1, 10000);
            else if (w == "picscaley")
                m_pict.scaley = std::clamp(p, 1, 10000);
        }

        void fontTableWord(const Word& w, int p)
        {
            // \f ends the previous font entry before the next font's number takes over.
            if (w == "f") {
                flushText();
                commitFont();
                m_fontId = p;
            } else if (w == "fcharset") {
                // A charset without a code page stores nothing, so the ANSI code page applies to
                // that font.
                if (const int cp = codePageForCharset(p))
                    m_fontCodePage.insert(m_fontId, cp);
            } else if (w == "cpg") {
                if (p > 0)
                    m_fontCodePage.insert(m_fontId, p);
            }
        }

        void specialWord(const Word& w, int p)
        {
            Group& s = g();
            if (w == "par") {
                endParagraph(Break::Par);
            } else if (w == "cell") {
                endParagraph(Break::Cell);
            } else if (w == "nestcell") {
                endParagraph(Break::NestCell);
            } else if (w == "row") {
                endRow(1);
            } else if (w == "nestrow") {
                // \nestrow closes a row at the paragraph's nesting level, but never below level 2.
                endRow(std::max(2, std::min(s.para.level(), kMaxNesting)));
            } else if (w == "line") {
                appendVisible(QString(QChar(QChar::LineSeparator)));
            } else if (w == "tab") {
                appendVisible(QStringLiteral("\t"));
            } else if (w == "page") {
                pageBreak();
            } else if (w == "sect") {
                sectionBreak();
            } else if (w == "sectd") {
                // \sectd after the first section break resets the section being read to the
                // document page.
                if (m_sectionSeen)
                    m_sect = SectionPage { m_page };
            } else if (w == "sbknone") {
                m_sectContinuous = true;
            } else if (w == "sbkpage" || w == "sbkcol" || w == "sbkeven" || w == "sbkodd") {
                m_sectContinuous = false;
            } else if (w == "footnote") {
                startNote();
            } else if (w == "chftn") {
                noteNumber();
            } else if (w == "emdash") {
                appendVisible(QString(QChar(0x2014)));
            } else if (w == "endash") {
                appendVisible(QString(QChar(0x2013)));
            } else if (w == "bullet") {
                appendVisible(QString(QChar(0x2022)));
            } else if (w == "lquote") {
                appendVisible(QString(QChar(0x2018)));
            } else if (w == "rquote") {
                appendVisible(QString(QChar(0x2019)));
            } else if (w == "ldblquote") {
                appendVisible(QString(QChar(0x201C)));
            } else if (w == "rdblquote") {
                appendVisible(QString(QChar(0x201D)));
            } else if (w == "emspace") {
                appendVisible(QString(QChar(0x2003)));
            } else if (w == "enspace") {
                appendVisible(QString(QChar(0x2002)));
            } else if (w == "qmspace") {
                appendVisible(QString(QChar(0x2005)));
            } else if (w == "fonttbl") {
                s.dest = Dest::FontTable;
                m_fontId = 0;
                m_fontName.clear();
            } else if (w == "colortbl") {
                s.dest = Dest::ColorTable;
                // A second colour table replaces the first one.
                m_doc.colors.clear();
                m_red = m_green = m_blue = 0;
                m_colorSet = false;
            } else if (w == "pict") {
                s.dest = Dest::Picture;
                m_pict = Picture {};
            } else if (w == "upr") {
                s.uprParent = true;
            } else if (w == "fldinst") {
                s.dest = Dest::FieldInstruction;
                m_fieldInstruction.clear();
            } else if (isSkippedDestination(w)) {
                // A style sheet marks the document as written by a word processor, and the flag
                // stays set once it is set.
                m_doc.wordProcessor = m_doc.wordProcessor || w == "stylesheet";
                s.dest = Dest::Skip;
            } else if (w == "ansicpg") {
                if (p > 0)
                    m_ansiCodePage = p;
            } else if (w == "mac") {
                // \mac, \pc and \pca each set a fixed ANSI code page.
                m_ansiCodePage = 10000;
            } else if (w == "pc") {
                m_ansiCodePage = 437;
            } else if (w == "pca") {
                m_ansiCodePage = 850;
            } else if (w == "deff") {
                m_doc.defaultFont = p;
            } else if (w == "widowctrl") {
                m_doc.widowControl = true;
            } else if (w == "paperw" || w == "pgwsxn") {
                pageValue(&RtfPageSetup::paperWidthMm, p, true);
            } else if (w == "paperh" || w == "pghsxn") {
                pageValue(&RtfPageSetup::paperHeightMm, p, true);
            } else if (w == "margl" || w == "marglsxn") {
                pageValue(&RtfPageSetup::marginLeftMm, p, false);
            } else if (w == "margr" || w == "margrsxn") {
                pageValue(&RtfPageSetup::marginRightMm, p, false);
            } else if (w == "margt" || w == "margtsxn") {
                pageValue(&RtfPageSetup::marginTopMm, p, false);
            } else if (w == "margb" || w == "margbsxn") {
                pageValue(&RtfPageSetup::marginBottomMm, p, false);
            } else if (w == "landscape" || w == "lndscpsxn") {
                (m_sectionSeen ? m_sect.page : m_page).landscape = true;
            }
        }

        // The input is held by reference, so it must outlive the parser. parse keeps both within
        // one call.
        const QByteArray& m_in;
        qsizetype m_pos = 0;
        Document& m_doc;
        QVector<Group> m_stack;
        int m_overflow = 0;

        QByteArray m_bytes;
        int m_bytesCodePage = 1252;
        int m_skipFallback = 0;
        int m_ansiCodePage = 1252;
        std::unordered_map<int, std::unique_ptr<QStringDecoder>> m_decoders;

        QVector<Run> m_runs;
        QVector<Level> m_levels;
        // Cell and row definitions are kept per table level, indexed by the level itself.
        std::array<TableDefs, kMaxNesting + 1> m_defs;
        // A page or section break waits here until the next block or table takes it.
        bool m_breakPending = false;

        QHash<int, int> m_fontCodePage;
        int m_fontId = 0;
        QString m_fontName;
        int m_red = 0, m_green = 0, m_blue = 0;
        bool m_colorSet = false;
        Picture m_pict;
        QString m_fieldInstruction;

        RtfPageSetup m_page;
        bool m_sectionSeen = false;
        bool m_sectionPending = false; // a section break waits for the block that opens the section
        SectionPage m_sect; // the section being read
        bool m_sectContinuous = false;

        NoteReading m_note;
        QVector<Block> m_noteBlocks; // the footnote being read
        int m_noteCount = 0;
        bool m_referencePending = false; // a "\chftn" numbered the footnote that comes next
    };

} // namespace

// The page setup that is returned is the document's own. Sections after the first are stored in
// doc.sections.
RtfPageSetup parse(const QByteArray& rtf, Document& doc)
{
    Parser parser(rtf, doc);
    return parser.run();
}

} // namespace Tessaro::Rtf
