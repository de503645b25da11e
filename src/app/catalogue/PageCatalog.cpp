/*
 * Builds, once and when first used, the fixed table of calculator pages. For each page it records
 * the frame and button names, the navigation group and position, the calculation-file extension
 * and caption, the opening tab, and the reports with their template slots. build() adds pages in
 * navigation order, placing each page from the previous one's position, and then derives every
 * headline from the nearest group above. The list lives in a function-local static, so references
 * and pointers into it stay valid for the rest of the program. pageDescriptor looks pages up by
 * object name, and the register functions pass reports and page data to registerReport and
 * registerPageInfo.
 */
#include "app/catalogue/PageCatalog.h"

#include "shell/widgets/PageInfo.h"

namespace Tessaro {

namespace {

    QString u(const char* text)
    {
        // The literals here contain UTF-8 umlauts, as in "Harzfänger", so they are read as UTF-8.
        return QString::fromUtf8(text);
    }

    DefaultTemplate tpl(int position, const char* name, const char* backup, const char* file)
    {
        // The arguments go into DefaultTemplate's brace initialiser as given, so they must follow
        // its member order.
        return { position, u(name), u(backup), u(file) };
    }

    ReportInfo report(const char* name, int capacity, QList<DefaultTemplate> templates)
    {
        // Members not set here keep ReportInfo's defaults. Verdicts and the drop-last-page
        // settings are set later on the copy stored in the page.
        ReportInfo r;
        r.name = u(name);
        r.capacity = capacity;
        r.templates = std::move(templates);
        return r;
    }

    QList<PageDescriptor> build()
    {
        QList<PageDescriptor> pages;
        // The navigation column: a group's header 25 below the last button above it, its first
        // button 30 below the header, the next ones 20 apart.
        int next = 70;
        // Worked from next = 70: the first grouped page gets groupTop 95 and top 125. A following
        // page without a group gets top 145. The next grouped page gets groupTop 170 and top 200.
        auto add = [&pages, &next](const char* group, const char* name, const char* caption,
                                   bool fixFirst) -> PageDescriptor& {
            PageDescriptor d;
            d.objectName = QStringLiteral("Frame") + u(name);
            d.group = u(group);
            if (!d.group.isEmpty()) {
                d.groupTop = next + 25;
                next = d.groupTop + 10;
            }
            d.button = QStringLiteral("Btn") + u(name);
            d.caption = u(caption);
            d.top = next + 20;
            next = d.top;
            d.fixFirst = fixFirst;
            pages.append(d);
            // The reference points into the list and holds only until the next append, which may
            // reallocate. That is why d is taken anew from each add.
            return pages.last();
        };
        auto file = [](PageDescriptor& d, const char* extension, const char* caption) {
            d.fileExtension = u(extension);
            d.fileCaption = u(caption);
        };
        auto firstTab = [](PageDescriptor& d, const char* panel, const char* tab) {
            d.startPanel = u(panel);
            d.startTab = u(tab);
        };
        // The calculation-file captions are the ones users have always seen in its messages,
        // misspellings included.

        PageDescriptor* d = &add("Arbeitsvorbereitung", "Mengen", "Mengenermittlung", true);
        file(*d, ".mengen", "Mengenermittlung");
        firstTab(*d, "Tab11", "Tab10");
        d->report = u("Mengenermittlung");
        d->reports = { report("Mengenermittlung", 50,
                              { tpl(10, "Korvane", "mM2kv.data", "Mengenermittlung Korvane.rtf") }) };

        d = &add("", "FtgEinheiten", "Fertigungseinheiten", false);
        file(*d, ".ftgeinheiten", "Fertigungseinheiten");
        firstTab(*d, "Tab11", "Tab10");
        // Pairs of tab and report name. The names match the reports listed below.
        d->panelReports = { { u("Tab11"), u("FE Hohlstahl Rohr") },
                            { u("Tab21"), u("FE Blech Ronde") },
                            { u("Tab31"), u("FE Stabstahl") },
                            { u("Tab41"), u("FE Blech Rohr") } };
        d->reports = {
            report("FE Hohlstahl Rohr", 54,
                   { tpl(17, "Korvane", "mFEHRkv.data", "FE Hohlstahl Rohr Korvane.rtf") }),
            report("FE Blech Ronde", 53,
                   { tpl(18, "Korvane", "mFEBR1kv.data", "FE Blech Ronde Korvane.rtf") }),
            report("FE Stabstahl", 59, { tpl(19, "Korvane", "mFESkv.data", "FE Stabstahl Korvane.rtf") }),
            report("FE Blech Rohr", 60, { tpl(20, "Korvane", "mFEBR2kv.data", "FE Blech Rohr Korvane.rtf") }),
        };

        // A navigation entry only: no calculation file, start tab or reports.
        add("", "Sattelliste", "Sattelliste", false);

        d = &add("Layout", "Mechanik", "Mechanik", false);
        file(*d, ".mechanik", "Mechanik");
        firstTab(*d, "Tab11", "Tab10");
        d->report = u("Mechanik");
        d->reports = { report("Mechanik", 49,
                              { tpl(5, "Korvane", "mM1kv.data", "Mechanik Korvane.rtf"),
                                tpl(13, "Talmor", "mM1talm.data", "Mechanik Talmor.rtf") }) };
        // Set on reports[0] after the list is built, because report() does not take verdicts.
        d->reports[0].verdicts = { { u("%he2%"), u("erfüllt / fullfilled") } };

        d = &add("", "MechanikAllg", "Mechanik Allgemein", false);
        firstTab(*d, "Tab11", "Tab10");
        d->panelReports = { { u("Tab11"), u("Mechanik Allgemein Boden") },
                            { u("Tab21"), u("Mechanik Allgemein Hebeösen") },
                            { u("Tab31"), u("Mechanik Allgemein Klemmring") },
                            { u("Tab41"), u("Mechanik Allgemein Knicksicherheit") } };
        d->reports = {
            report("Mechanik Allgemein Boden", 12,
                   { tpl(6, "Korvane", "mMABkv.data", "Mechanik Allgemein Boden Korvane.rtf") }),
            report("Mechanik Allgemein Hebeösen", 15,
                   { tpl(7, "Korvane", "mMAHkv.data", "Mechanik Allgemein Hebeösen Korvane.rtf") }),
            report("Mechanik Allgemein Klemmring", 11,
                   { tpl(8, "Korvane", "mMAKkv.data", "Mechanik Allgemein Klemmring Korvane.rtf") }),
            report("Mechanik Allgemein Knicksicherheit", 13,
                   { tpl(9, "Korvane", "mMAKSkv.data", "Mechanik Allgemein Knicksicherheit Korvane.rtf") }),
        };

        d = &add("", "Hydraulik", "Hydraulik", true);
        file(*d, ".hydraulik", "Hydraulik");
        firstTab(*d, "Tab11", "Tab10");
        d->report = u("Hydraulik");
        d->reports = { report("Hydraulik", 49,
                              { tpl(2, "FITO Korvane", "mH2kv.data", "Hydraulik FITO Korvane.rtf"),
                                tpl(3, "FOTI Korvane", "mH3kv.data", "Hydraulik FOTI Korvane.rtf"),
                                tpl(14, "FITO Talmor", "mH2talm.data", "Hydraulik FITO Talmor.rtf"),
                                tpl(15, "FOTI Talmor", "mH3talm.data", "Hydraulik FOTI Talmor.rtf") }) };
        // Without an inner diameter the report has no last page.
        d->reports[0].dropLastPageSlot = 43;
        // Used together with the slot number above.
        d->reports[0].dropLastPageVariable = u("%idr%");

        d = &add("", "Statik", "Statik", true);
        file(*d, ".statik", "Statik");
        firstTab(*d, "Tab21", "Tab20");
        d->report = u("Statik");
        d->reports = { report("Statik", 36,
                              { tpl(11, "Korvane", "mS1kv.data", "Statik Korvane.rtf"),
                                tpl(16, "Talmor", "mS1talm.data", "Statik Talmor.rtf") }) };
        d->reports[0].verdicts = { { u("%bed%"), u("erfüllt / fullfilled") } };

        d = &add("Spezifikation", "KonKorb", "Konische Körbe", true);
        file(*d, ".konkorb", "Konische Körbe");
        d->report = u("Konischer Korb");
        d->reports = { report("Konischer Korb", 14,
                              { tpl(4, "Korvane", "mK1kv.data", "Konischer Korb Korvane.rtf") }) };

        d = &add("", "Harzfaenger", "Harzfänger", true);
        file(*d, ".harzf", "Harzfänger");
        firstTab(*d, "Tab11", "Tab10");
        d->report = u("Harzfänger");
        d->reports
            = { report("Harzfänger", 49, { tpl(1, "Korvane", "mH1kv.data", "Harzfänger Korvane.rtf") }) };

        d = &add("", "Bogensiebe", "Bogensiebe", false);
        file(*d, ".bogensieb", "Bogensiebe");
        d->neverOffered = true;

        d = &add("Umrechnung", "Umrechnung", "Umrechnungsfaktor", false);
        file(*d, ".umrechnung", "Umrechnungsfaktor");
        firstTab(*d, "Tab11", "Tab10");

        d = &add("", "Spaltweiten", "neue Spaltweite", true);
        file(*d, ".spaltweite", "neue Spaltpaltweite");
        firstTab(*d, "Tab11", "Tab10");
        // The field names are passed on to registerPageInfo with the other page data.
        d->keepOnClear = { u("SW4min"), u("SW4max") };

        d = &add("", "Volumenstrom", "Volumenstrom", false);
        file(*d, ".vstrom", "Volumensstrom");
        d->report = u("Volumenstrom");
        d->reports = { report("Volumenstrom", 15,
                              { tpl(12, "Korvane", "mV1kv.data", "Volumenstrom Korvane.rtf") }) };

        d = &add("Sonstiges", "Verpackung", "Verpackung", true);
        file(*d, ".verpackung", "Verpackung");

        d = &add("", "Gewicht", "Gewichtsermittlung", false);
        file(*d, ".gewicht", "Gewichtsermittlung");
        firstTab(*d, "Tab11", "Tab10");

        // Headlines read "group  -  caption", under the group of the nearest header above.
        QString group;
        // A page without a group takes the last group seen. For example, "Mechanik Allgemein"
        // follows "Mechanik" under "Layout" and reads "Layout  -  Mechanik Allgemein". The first
        // page has a group, so every title has one.
        for (PageDescriptor& p : pages) {
            if (!p.group.isEmpty())
                group = p.group;
            p.title = group + QStringLiteral("  -  ") + p.caption;
        }
        return pages;
    }

} // namespace

const QList<PageDescriptor>& pageDescriptors()
{
    // Built on the first call only, and C++ makes that first initialisation thread-safe.
    static const QList<PageDescriptor> pages = build();
    return pages;
}

const PageDescriptor* pageDescriptor(const QString& objectName)
{
    // A linear search by object name. Returns null for an unknown name, or a pointer into the
    // static list.
    for (const PageDescriptor& d : pageDescriptors())
        if (d.objectName == objectName)
            return &d;
    return nullptr;
}

void registerReports()
{
    // Every report of every page, in catalogue order.
    for (const PageDescriptor& d : pageDescriptors())
        for (const ReportInfo& r : d.reports)
            registerReport(r);
}

void registerCatalogue()
{
    registerReports();
    for (const PageDescriptor& d : pageDescriptors())
        registerPageInfo({ d.objectName, d.fileExtension, d.fileCaption, d.report, d.panelReports,
                           d.keepOnClear, d.caption });
}

QList<Settings::MaskEntry> installationCatalogue()
{
    // The reports are registered before defaultTemplates() is read.
    registerReports();
    QList<Settings::MaskEntry> entries;
    for (const CatalogueTemplate& t : defaultTemplates())
        entries.append({ t.name, t.group, QStringLiteral(".\\Masken\\") + t.file });
    return entries;
}

} // namespace Tessaro
