/*
 * Builds the sieve-bend page and runs its calculation. Inputs on the left take profile, slot
 * width, drop height and a throughput in m³/h or l/s; the right column shows lengths for six
 * standard widths and for an optional width of the user's. Switching the unit radio converts the
 * entered throughput in place through DurchsatzClick, which turns the radio back when the value
 * cannot be converted; m_undoing keeps that turn-back from converting again. BtnBerechnenClick
 * brings the throughput to l/s, reads the wire width from the profile table and hands everything
 * to BogensiebeCalc.
 */
#include "calculators/spezifikation/Bogensiebe.h"

#include "calculators/spezifikation/BogensiebeCalc.h"
#include "refdata/RefData.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/PageBuilder.h"
#include "shell/widgets/WarningLine.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace Tessaro {

namespace {

    // One standard width: its label, its result field and its factor K. K is 52 per metre of
    // width, as widthFactor computes it, so 500 mm gives 26 and 2500 mm gives 130.
    struct StandardWidth
    {
        const char* label;
        const char* field;
        Real k;
    };
    const StandardWidth kWidths[]
        = { { "500    mm", "Laenge_500", 26 },    { "750    mm", "Laenge_750", 39 },
            { "1000    mm", "Laenge_1000", 52 },  { "1500    mm", "Laenge_1500", 78 },
            { "2000    mm", "Laenge_2000", 104 }, { "2500    mm", "Laenge_2500", 130 } };

} // namespace

TFrameBogensiebe::TFrameBogensiebe(QWidget* parent)
    : Page(QStringLiteral("FrameBogensiebe"), parent)
{
    using namespace Rows;
    PageBuilder b(this);
    const Columns left { .label = 20, .field = 140, .unit = 226, .width = 80 };
    int y = b.rows(left, 20,
                   { caption("Oberflächendraht"), combo("Profil", "O_Profil", "Profil"),
                     edit("Spaltweite", "Spaltweite", "mm"), gap(10), edit("Fallhöhe", "Fallhoehe", "m"),
                     edit("Durchsatz", "Durchsatz") });
    // The throughput row was the last one built, so its y is one step above the returned y; the
    // two unit radios stand in its unit column.
    const int flowY = y - left.step;
    auto* perHour = b.radio(QStringLiteral("mh"), QStringLiteral("m³/h"), left.unit, flowY + 1, 55);
    perHour->setChecked(true);
    auto* perSecond = b.radio(QStringLiteral("ls"), QStringLiteral("l/s"), left.unit + 60, flowY + 1, 50);

    // The optional width sits with the lengths; it is an input, so it comes with the inputs.
    const Columns right { .label = 360, .field = 480, .unit = 566, .width = 80 };
    // Below the six width rows that start at y 45, with 15 px more space.
    const int optionalY = 45 + 6 * right.step + 15;
    b.label(QStringLiteral("(optional)"), right.label, optionalY);
    // The width edit stands in the label column, under the standard-width labels it extends.
    b.edit(QStringLiteral("optional_Breite"), right.label, optionalY + 22)
        ->setPlaceholderText(QStringLiteral("optional"));
    b.label(QStringLiteral("mm"), right.label + 70, optionalY + 22);

    y = b.rows(left, y + 25, { result("Offene Filterfläche", "Filterflaeche", "%", 3) });
    b.caption(QStringLiteral("Steigung"), left.label, y + 20);
    b.caption(QStringLiteral("Trenngröße"), left.field, y + 20);
    b.rows(left, y + 45,
           { result("30 Grad", "Trenn_30", "mm", 3), result("45 Grad", "Trenn_45", "mm", 3),
             result("60 Grad", "Trenn_60", "mm", 3), result("75 Grad", "Trenn_75", "mm", 3) });

    b.caption(QStringLiteral("Breite"), right.label, 20);
    b.caption(QStringLiteral("Länge"), right.field, 20);
    y = 45;
    for (const StandardWidth& w : kWidths) {
        // Right-aligned, so the units stand under the one of the optional width.
        QLabel* l = b.label(QString::fromUtf8(w.label), right.label, y);
        // A fixed width of 94 px gives the right-aligned labels a common right edge.
        l->setGeometry(right.label, l->y(), 94, l->height());
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        b.decimalResult(QString::fromUtf8(w.field), 3, right.field, y, right.width);
        b.label(QStringLiteral("mm"), right.unit, y);
        y += right.step;
    }
    b.decimalResult(QStringLiteral("optional_Laenge"), 3, right.field, optionalY + 22, right.width);
    b.label(QStringLiteral("mm"), right.unit, optionalY + 22);

    b.standardButtons(460, 185, false);

    // Leaving these two runs no check.
    setHooks(get<QWidget>(QStringLiteral("O_Profil")), EnterHook);
    setHooks(get<QWidget>(QStringLiteral("Durchsatz")), EnterHook);
    // toggled fires for the radio turned off as well; only the one turned on converts, so each
    // switch converts once.
    for (QRadioButton* r : { perHour, perSecond })
        connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
            if (on)
                DurchsatzClick(r);
        });
}

void TFrameBogensiebe::DurchsatzClick(QRadioButton* chosen)
{
    using BogensiebeCalc::perHour;
    // A loaded file brings value and unit together.
    if (restoring() || m_undoing)
        return;
    auto* field = get<QLineEdit>(QStringLiteral("Durchsatz"));
    // An empty field has nothing to convert, so the new unit is simply kept.
    if (field->text().isEmpty())
        return;
    // To m³/h the value is multiplied by 3,6, and to l/s it is divided: 10 l/s becomes 36 m³/h and
    // back.
    const bool toPerHour = chosen->objectName() == QLatin1String("mh");
    // The field's own check first: it turns a point into a comma and names a text that is no number.
    bool converted = validateField(field);
    if (converted) {
        // A failed conversion makes run return false, and the failure is shown on the warning
        // line.
        converted = GuardedBlock::run([&](GuardedBlock& g) {
            const Real q = toReal(field->text());
            g.write(field, 3, toPerHour ? q * perHour : q / perHour);
        });
        if (!converted)
            showWarning(true, failureText());
    }
    if (converted)
        return;
    // A value that cannot follow keeps its unit, so value and unit never disagree.
    m_undoing = true;
    get<QRadioButton>(QString::fromLatin1(toPerHour ? "ls" : "mh"))->setChecked(true);
    m_undoing = false;
}

void TFrameBogensiebe::BtnBerechnenClick()
{
    using namespace BogensiebeCalc;
    calculate([this](GuardedBlock& g) {
        const Real s = in("Spaltweite");
        const Real h = in("Fallhoehe");
        const Real entered = in("Durchsatz");
        // The formulas take l/s, so 36 m³/h becomes 10 l/s.
        const Real q = get<QRadioButton>(QStringLiteral("ls"))->isChecked() ? entered : entered / perHour;
        const Real w = profileValue(QStringLiteral("Breite"), text("O_Profil"));
        // A low drop height only informs the user; the results are still worked out.
        if (h < lowestDrop)
            Dialogs::inform(QStringLiteral("Fallhöhe muss größer als 0,5 m sein!"));

        const Real open = openArea(s, w);
        put(g, "Filterflaeche", open);
        put(g, "Trenn_30", separation30(s));
        put(g, "Trenn_45", separation45(s));
        put(g, "Trenn_60", separation60(s));
        put(g, "Trenn_75", separation75(s));
        // Without a width the optional length is left as it is.
        if (!text("optional_Breite").isEmpty())
            put(g, "optional_Laenge", lengthForWidth(q, in("optional_Breite"), open, h));
        for (const StandardWidth& sw : kWidths)
            put(g, sw.field, length(q, open, sw.k, h));
    });
}

} // namespace Tessaro
