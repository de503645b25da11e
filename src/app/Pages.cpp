/*
 * Builds calculator and reference pages by object name. Each name in a fixed table maps to a
 * factory that constructs the matching page class under a given parent widget. createPage and
 * pageIsBuilt both consult that one table, so a name for which pageIsBuilt answers true yields a
 * new page, and any other name yields null.
 */
#include "app/Pages.h"

#include "calculators/conversion/Gewicht.h"
#include "calculators/conversion/Spaltweiten.h"
#include "calculators/conversion/Umrechnung.h"
#include "calculators/conversion/Verpackung.h"
#include "calculators/conversion/Volumenstrom.h"
#include "calculators/layout/Hydraulik.h"
#include "calculators/layout/Mechanik.h"
#include "calculators/layout/MechanikAllg.h"
#include "calculators/layout/Statik.h"
#include "calculators/spezifikation/Bogensiebe.h"
#include "calculators/spezifikation/Harzfaenger.h"
#include "calculators/spezifikation/KonKorb.h"
#include "calculators/workprep/FtgEinheiten.h"
#include "calculators/workprep/Mengen.h"
#include "refviews/Sattelliste.h"

#include <QHash>
#include <functional>

namespace Tessaro {

namespace {

    using Factory = std::function<Page*(QWidget*)>;

    // Turns a page class into a factory. The class must be constructible from a QWidget* parent
    // and convertible to Page*, and the compiler checks both for each table entry.
    template<class T> Factory make()
    {
        return [](QWidget* parent) -> Page* { return new T(parent); };
    }

    const QHash<QString, Factory>& factories()
    {
        // As a function-local static, the table is built on the first call to either public
        // function and shared by every later call.
        static const QHash<QString, Factory> f = {
            { QStringLiteral("FrameMengen"), make<TFrameMengen>() },
            { QStringLiteral("FrameMechanik"), make<TFrameMechanik>() },
            { QStringLiteral("FrameHydraulik"), make<TFrameHydraulik>() },
            { QStringLiteral("FrameMechanikAllg"), make<TFrameMechanikAllg>() },
            { QStringLiteral("FrameStatik"), make<TFrameStatik>() },
            { QStringLiteral("FrameKonKorb"), make<TFrameKonKorb>() },
            { QStringLiteral("FrameBogensiebe"), make<TFrameBogensiebe>() },
            { QStringLiteral("FrameUmrechnung"), make<TFrameUmrechnung>() },
            { QStringLiteral("FrameSpaltweiten"), make<TFrameSpaltweiten>() },
            { QStringLiteral("FrameVolumenstrom"), make<TFrameVolumenstrom>() },
            { QStringLiteral("FrameVerpackung"), make<TFrameVerpackung>() },
            { QStringLiteral("FrameGewicht"), make<TFrameGewicht>() },
            { QStringLiteral("FrameFtgEinheiten"), make<TFrameFtgEinheiten>() },
            { QStringLiteral("FrameHarzfaenger"), make<TFrameHarzfaenger>() },
            { QStringLiteral("FrameSattelliste"), make<TFrameSattelliste>() },
        };
        return f;
    }

} // namespace

Page* createPage(const QString& objectName, QWidget* parent)
{
    // QHash::value returns an empty std::function for an unknown name, which tests false, so an
    // empty factory is never called.
    const Factory f = factories().value(objectName);
    return f ? f(parent) : nullptr;
}

bool pageIsBuilt(const QString& objectName)
{
    return factories().contains(objectName);
}

} // namespace Tessaro
