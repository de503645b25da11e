/*
 * Holds the tables that drive the navigation: one NavEntry per page button in display order, with
 * a group header on the first button of each group, and the pages whose first tab is brought
 * forward when the window first shows. Each table is built on the first call and then returned by
 * reference, so pointers from navEntryForPage stay valid for the rest of the program. Only some
 * entries carry a factory; the others keep create empty.
 */
#include "app/PageCatalog.h"

#include "calculators/conversion/Gewicht.h"
#include "calculators/layout/Mechanik.h"
#include "calculators/conversion/Spaltweiten.h"
#include "calculators/conversion/Umrechnung.h"
#include "calculators/conversion/Verpackung.h"
#include "calculators/conversion/Volumenstrom.h"

namespace Tessaro {

namespace {
// The returned function builds a new T under the given parent each time it is called.
template<class T>
std::function<Page*(QWidget*)> make()
{
    return [](QWidget* parent) -> Page* { return new T(parent); };
}
} // namespace

const QList<NavEntry>& navEntries()
{
    // Header and button tops are fixed pixel values: the Layout header at 190 sits 25 below the
    // last button above it (165) and 30 above its first button (220), and buttons within a group
    // are 20 apart.
    static const QList<NavEntry> entries = {
        {"Arbeitsvorbereitung", 95, "BtnMengen", "Mengenermittlung", 125, "FrameMengen",
         "Arbeitsvorbereitung  -  Mengenermittlung", true, {}},
        {nullptr, 0, "BtnFtgEinheiten", "Fertigungseinheiten", 145, "FrameFtgEinheiten",
         "Arbeitsvorbereitung  -  Fertigungseinheiten", false, {}},
        {nullptr, 0, "BtnSattelliste", "Sattelliste", 165, "FrameSattelliste", "Arbeitsvorbereitung  -  Sattelliste",
         false, {}},
        {"Layout", 190, "BtnMechanik", "Mechanik", 220, "FrameMechanik", "Layout  -  Mechanik", false,
         make<TFrameMechanik>()},
        {nullptr, 0, "BtnMechanikAllg", "Mechanik Allgemein", 240, "FrameMechanikAllg", "Layout  -  Mechanik Allgemein",
         false, {}},
        {nullptr, 0, "BtnHydraulik", "Hydraulik", 260, "FrameHydraulik", "Layout  -  Hydraulik", true, {}},
        {nullptr, 0, "BtnStatik", "Statik", 280, "FrameStatik", "Layout  -  Statik", true, {}},
        {"Spezifikation", 305, "BtnKonKorb", "Konische Körbe", 335, "FrameKonKorb", "Spezifikation  -  Konische Körbe",
         true, {}},
        {nullptr, 0, "BtnHarzfaenger", "Harzfänger", 355, "FrameHarzfaenger", "Spezifikation  -  Harzfänger", true, {}},
        {nullptr, 0, "BtnBogensiebe", "Bogensiebe", 375, "FrameBogensiebe", "Spezifikation  -  Bogensiebe", false, {}},
        {"Umrechnung", 400, "BtnUmrechnung", "Umrechnungsfaktor", 430, "FrameUmrechnung",
         "Umrechnung  -  Umrechnungsfaktor", false, make<TFrameUmrechnung>()},
        {nullptr, 0, "BtnSpaltweiten", "neue Spaltweite", 450, "FrameSpaltweiten", "Umrechnung  -  neue Spaltweite",
         true, make<TFrameSpaltweiten>()},
        {nullptr, 0, "BtnVolumenstrom", "Volumenstrom", 470, "FrameVolumenstrom", "Umrechnung  -  Volumenstrom", false,
         make<TFrameVolumenstrom>()},
        {"Sonstiges", 495, "BtnVerpackung", "Verpackung", 525, "FrameVerpackung", "Sonstiges  -  Verpackung", true,
         make<TFrameVerpackung>()},
        {nullptr, 0, "BtnGewicht", "Gewichtsermittlung", 545, "FrameGewicht", "Sonstiges  -  Gewichtsermittlung", false,
         make<TFrameGewicht>()},
    };
    return entries;
}

const NavEntry* navEntryForPage(const QString& pageName)
{
    // A linear search on the page's control name; an unknown name gives null, and a hit points
    // into the static table.
    for (const NavEntry& e : navEntries())
        if (pageName == QLatin1String(e.page))
            return &e;
    return nullptr;
}

const QList<TabStart>& tabStarts()
{
    // Each row names a page, then a panel and a tab on it; FrameStatik uses Tab21 and Tab20, every
    // other row uses Tab11 and Tab10.
    static const QList<TabStart> starts = {
        {"FrameFtgEinheiten", "Tab11", "Tab10"}, {"FrameGewicht", "Tab11", "Tab10"},
        {"FrameSpaltweiten", "Tab11", "Tab10"},  {"FrameUmrechnung", "Tab11", "Tab10"},
        {"FrameHarzfaenger", "Tab11", "Tab10"},  {"FrameHydraulik", "Tab11", "Tab10"},
        {"FrameMechanik", "Tab11", "Tab10"},     {"FrameMechanikAllg", "Tab11", "Tab10"},
        {"FrameMengen", "Tab11", "Tab10"},       {"FrameStatik", "Tab21", "Tab20"},
    };
    return starts;
}

} // namespace Tessaro
