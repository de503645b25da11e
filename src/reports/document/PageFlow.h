#pragma once

#include "reports/document/RtfReader.h"

#include <QTextFormat>
#include <optional>

// What a template says about how its text falls on pages, kept in the document's own formats so that
// it survives filling and copying: where a section with its own page starts, which paragraphs and
// table rows stay together, where a section's notes begin.
namespace Tessaro {

// The page of a section after the first, as its template states it.
struct SectionPage
{
    RtfPageSetup page;
    bool ownSize = false; // else the page takes the document's paper
    bool ownMargins = false; // else the page takes the margins the preview is given
};

namespace PageFlow {

    // Block property: the block opens a section (its page as a list of numbers).
    constexpr int SectionStart = QTextFormat::UserProperty + 101;
    // Block property: the paragraph is not split over two pages.
    constexpr int KeepTogether = QTextFormat::UserProperty + 102;
    // Block property: the paragraph stays on the page of what follows it.
    constexpr int KeepWithNext = QTextFormat::UserProperty + 103;
    // Table cell property: the cell's row is not split over two pages.
    constexpr int RowKeep = QTextFormat::UserProperty + 104;
    // Block property: the empty paragraph above a section's notes, where their rule is drawn.
    constexpr int NotesStart = QTextFormat::UserProperty + 105;

    void setSectionStart(QTextFormat& format, const SectionPage& section);
    std::optional<SectionPage> sectionStart(const QTextFormat& format);

} // namespace PageFlow

} // namespace Tessaro
