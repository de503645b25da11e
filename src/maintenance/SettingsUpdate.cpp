/*
 * Builds the "Update" panel and forwards its buttons to a ProgramUpdate object. The start-up
 * checkbox and the four table checkboxes write to Settings on every click, while Loaded sets their
 * initial state. The main search button and each table's refresh button all call searchUpdate,
 * which passes on whether the main button was the sender. The label, progress bar and abort button
 * at the bottom are handed to ProgramUpdate to report its progress.
 */
#include "maintenance/ProgramUpdate.h"
#include "maintenance/SettingsPage.h"
#include "maintenance/SettingsPanels.h"
#include "reports/document/MaskCatalogue.h"
#include "reports/document/ReportInfo.h"
#include "shell/core/Folders.h"
#include "shell/core/ReadFile.h"
#include "shell/core/ReverseStream.h"
#include "shell/core/Settings.h"
#include "shell/core/Version.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Clickable.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/Fonts.h"
#include "shell/widgets/LazyPicture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUrl>

namespace Tessaro {

using namespace SettingsPanels;

// "Update": the program and reference-data update.
QWidget* SettingsPage::buildUpdatePanel()
{
    auto* update = new QWidget;
    update->setObjectName(QStringLiteral("PanelUpdate"));
    m_upSt = new QCheckBox(QStringLiteral("Bei Programmstart nach Update suchen"), update);
    m_upSt->setObjectName(QStringLiteral("CBUpSt"));
    m_upSt->setGeometry(0, 5, 300, 22);
    // clicked fires only on user action, so the setChecked call in Loaded writes nothing back to
    // Settings.
    connect(m_upSt, &QCheckBox::clicked, this, [](bool on) { Settings::setUpdateAtStart(on); });
    m_btnUpd = button(update, "BtnUpd", QStringLiteral("Nach Updates suchen"), {}, QRect(330, 3, 190, 26));
    connect(m_btnUpd, &QPushButton::clicked, this, [this] { searchUpdate(m_btnUpd); });
    auto* db = new QWidget(update);
    db->setObjectName(QStringLiteral("PanelDatabases"));
    db->setGeometry(0, 35, 525, 250);
    // The table section starts disabled, and its checkboxes and refresh buttons are disabled with
    // it.
    db->setEnabled(false);
    auto* caption = new QLabel(QStringLiteral("Folgende Datenbanken beim Update einschließen:"), db);
    caption->setGeometry(0, 0, 400, 20);
    const char* tables[] = { "Harzfänger", "Profile", "Sattelliste", "Werkstoffe" };
    // The letters give object names by index; the first table, for example, gets CBinclH, LabelDBH
    // and BtnDBH.
    const char* letters = "HPSW";
    for (int i = 0; i < 4; ++i) {
        // Each lambda captures its own table value, so a click writes only that table's flag.
        const auto table = static_cast<Settings::Table>(i);
        m_incl[i] = new QCheckBox(u(tables[i]), db);
        m_incl[i]->setObjectName(QStringLiteral("CBincl") + QLatin1Char(letters[i]));
        m_incl[i]->setGeometry(10, 25 + 28 * i, 130, 22);
        connect(m_incl[i], &QCheckBox::clicked, this,
                [table](bool on) { Settings::setUpdateIncludes(table, on); });
        m_dbVersion[i] = new QLabel(db);
        m_dbVersion[i]->setObjectName(QStringLiteral("LabelDB") + QLatin1Char(letters[i]));
        m_dbVersion[i]->setGeometry(150, 25 + 28 * i, 250, 22);
        auto* refresh
            = button(db, QStringLiteral("BtnDB%1").arg(QLatin1Char(letters[i])).toUtf8().constData(),
                     QStringLiteral("Aktualisieren"), {}, QRect(410, 24 + 28 * i, 110, 24));
        connect(refresh, &QPushButton::clicked, this, [this, refresh] { searchUpdate(refresh); });
    }
    auto* danger
        = new QLabel(QStringLiteral("<u><b>Achtung!</b></u><br><br>"
                                    "Beim Aktualisieren der Datenbanken gehen <b>alle</b> persönlichen<br>"
                                    "Änderungen verloren!<br>"
                                    "Dies kann <b>nicht</b> rückgängig gemacht werden!"),
                     db);
    danger->setTextFormat(Qt::RichText);
    danger->setGeometry(0, 140, 525, 100);
    auto* progress = new QGroupBox(QStringLiteral("Aktueller Updateverlauf"), update);
    progress->setGeometry(0, 300, 525, 120);
    auto* current = new QLabel(progress);
    current->setObjectName(QStringLiteral("LabelCurrent"));
    current->setGeometry(10, 25, 500, 20);
    auto* bar = new QProgressBar(progress);
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    bar->setGeometry(10, 50, 500, 22);
    bar->setValue(0);
    auto* abort
        = button(progress, "BtnUpdAbort", QStringLiteral("Update abbrechen"), {}, QRect(360, 80, 150, 26));
    // Disabled at first; the abort button is handed to ProgramUpdate below.
    abort->setEnabled(false);
    connect(abort, &QPushButton::clicked, this, &SettingsPage::abortUpdate);
    // Built last, once the label, bar and abort button it receives all exist.
    m_update = new ProgramUpdate(current, bar, abort, this);
    return update;
}

void SettingsPage::searchUpdate(QObject* sender)
{
    // Only m_btnUpd passes true. Any other sender, such as a table's refresh button, passes false.
    m_update->start(sender == m_btnUpd);
}

void SettingsPage::abortUpdate()
{
    m_update->abort();
}

bool SettingsPage::updateAtStart() const
{
    // The checkbox holds the stored value set by Loaded, updated by every click since.
    return m_upSt->isChecked();
}

} // namespace Tessaro
