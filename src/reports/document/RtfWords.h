#pragma once

#include "reports/document/RtfModel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstring>

// The control words that only change formatting, and the tables the parser looks words up in.
namespace Tessaro::Rtf {

constexpr int kMaxNesting = 16;
constexpr int kMaxCellsPerRow = 128;

// A control word. Every word is checked against dozens of names; comparing the length first, with
// the literal's length known at compile time, keeps that from dominating the reading time.
struct Word
{
    QByteArray text;

    template<std::size_t N> bool operator==(const char (&name)[N]) const
    {
        return text.size() == qsizetype(N - 1) && std::memcmp(text.constData(), name, N - 1) == 0;
    }
    bool startsWith(QByteArrayView prefix) const { return text.startsWith(prefix); }
};

// The row definition being read at one table level, and the one before it for rows that bring none.
struct TableDefs
{
    RowDef def, previous;
    CellDef pending;
    int borderSide = -1; // the cell side that border words apply to, -1 for none
    int tabKind = 0; // of the tab stop the next "\tx" sets
};

int codePageForCharset(int charset);
// Codec name of a code page QStringDecoder does not know as "windows-N"; null for the others.
const char* decoderName(int codePage);
int hexValue(char c);
inline bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
// Destinations whose content is never part of the visible body.
bool isSkippedDestination(const Word& w);

// Each returns false for a word that is none of its kind.
bool charWord(CharProps& c, const Word& w, bool has, int p);
bool paraWord(ParaProps& a, const Word& w, int p, TableDefs& defs);
bool tableWord(TableDefs& t, const Word& w, int p);

} // namespace Tessaro::Rtf
