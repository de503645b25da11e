/*
 * Fills the profile and material drop-downs from the lists held in the shared application state,
 * and tracks whether the reference database answered. Each plain combo box is tagged with a
 * dynamic property naming its list: the first pass reads the designed text to choose the list, and
 * later passes refill only tagged boxes that are still empty. markDatabaseList tags other
 * database-fed boxes as "own". reportDatabaseState stores the driver's message in the shared
 * state, and databaseUnavailable reads it back for field validation.
 */
#include "shell/widgets/DatabaseLists.h"

#include "shell/widgets/AppState.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/Page.h"
#include "shell/widgets/WarningLine.h"

#include <QComboBox>

namespace Tessaro {

namespace {

    const char* const kDatabaseList = "tessaroDatabaseList";

} // namespace

void fillProfileMaterialLists(Page* page)
{
    if (!page)
        return;
    const AppState& st = appState();
    const QString profiles = QStringLiteral("profile");
    const QString materials = QStringLiteral("material");
    for (QObject* c : page->components()) {
        if (!isPlainCombo(c))
            continue;
        auto* combo = static_cast<QComboBox*>(c);
        QString kind = combo->property(kDatabaseList).toString();
        // An untagged box is tagged here, and its designed text is removed so it never stays
        // behind as a value.
        if (kind.isEmpty()) {
            // The designed text names the list the field takes.
            if (combo->currentText() == QLatin1String("Profil"))
                kind = profiles;
            else if (combo->currentText() == QLatin1String("Werkstoff"))
                kind = materials;
            else
                continue;
            combo->setProperty(kDatabaseList, kind);
            combo->clear();
            combo->setEditText(QString());
        } else if (combo->count() > 0 || (kind != profiles && kind != materials)) {
            continue;
        }
        // Filled once; a list the database could not give at first is filled when it can, with
        // what the user typed meanwhile kept.
        const QStringList& items = kind == profiles ? st.profileList : st.materialList;
        if (items.isEmpty())
            continue;
        const QString typed = combo->currentText();
        combo->addItems(items);
        // Index -1 undoes the selection of the first entry that addItems makes, and the text typed
        // meanwhile is then put back.
        combo->setCurrentIndex(-1);
        combo->setEditText(typed);
    }
}

void markDatabaseList(QComboBox* combo)
{
    // Only an untagged box becomes "own", so a profile or material tag is never overwritten.
    if (combo->property(kDatabaseList).toString().isEmpty())
        combo->setProperty(kDatabaseList, QStringLiteral("own"));
}

bool isDatabaseList(const QObject* combo)
{
    return combo && !combo->property(kDatabaseList).toString().isEmpty();
}

void reportDatabaseState(const QString& detail)
{
    AppState& st = appState();
    st.databaseError = detail;
    // An empty detail clears the stored error, so databaseUnavailable turns false again, without a
    // warning and without counting.
    if (detail.isEmpty())
        return;
    ++st.databaseFailures;
    showWarning(true, databaseFailureText());
}

bool databaseUnavailable()
{
    return !appState().databaseError.isEmpty();
}

QString databaseFailureText()
{
    return QStringLiteral("SQL Fehler");
}

} // namespace Tessaro
