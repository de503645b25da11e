#pragma once

class QTextDocument;

namespace Tessaro {

// Moves what the template keeps together onto one page, on a document already given its page size:
// a kept table row or paragraph that a page break would split starts the next page, a paragraph
// kept with the next one follows it there. A row that goes to the next page leaves an empty,
// invisible row behind it, so no row above is stretched to the page bottom. What is taller than
// a page is left to split. Returns whether anything moved.
bool keepTogether(QTextDocument* doc);

// Sets a section's notes at the foot of its last page when they stand on that page.
void notesToPageFoot(QTextDocument* doc);

} // namespace Tessaro
