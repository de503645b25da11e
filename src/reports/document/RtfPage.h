#pragma once

// The pages a template asks for.
namespace Tessaro {

// Page geometry a template asks for; twips converted to millimetres.
struct RtfPageSetup
{
    double paperWidthMm = 210, paperHeightMm = 297;
    double marginLeftMm = 25.4, marginRightMm = 25.4, marginTopMm = 25.4, marginBottomMm = 25.4;
    bool landscape = false;
};

// The page of a section after the first, as its template states it.
struct SectionPage
{
    RtfPageSetup page;
    bool ownSize = false; // else the page takes the document's paper
    bool ownMargins = false; // else the page takes the margins the preview is given
};

} // namespace Tessaro
