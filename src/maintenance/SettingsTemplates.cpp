/*
 * Runs the "Druckmasken" panel: a grid of report templates with one row per catalogue entry,
 * holding a group, a name and a hidden file column, and kept in Settings as the mask list.
 * loadMasks fills the grid once from Settings. Each edit (add, remove, move, restore) changes the
 * grid first and then calls saveMasks, which writes the whole grid back in row order. Locations
 * are full paths in the grid and are shortened by storedLocation on save. Restore and backup copy
 * the default templates between the data folder and the mask folder through reverseStream.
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
#include "shell/widgets/WarningLine.h"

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

// The groups follow the order of reportInfos(), so the combo box lists them as the reports are
// listed.
QStringList SettingsPage::maskGroups()
{
    QStringList groups;
    for (const ReportInfo& r : reportInfos())
        groups.append(r.name);
    return groups;
}

// "Druckmasken": the catalogue of report templates, by report.
QWidget* SettingsPage::buildTemplatesPanel()
{
    auto* masks = new QWidget;
    masks->setObjectName(QStringLiteral("PanelMasks"));
    m_grid = new QTableWidget(0, 3, masks);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->setGeometry(0, 0, 525, 300);
    m_grid->setHorizontalHeaderLabels(
        { QStringLiteral("Menüpunkt"), QStringLiteral("Bezeichnung"), QStringLiteral("Datei") });
    QFont headerFont = m_grid->horizontalHeader()->font();
    headerFont.setBold(true);
    m_grid->horizontalHeader()->setFont(headerFont);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    // Only the name column stretches. The group column keeps a fixed width and the location column
    // is hidden.
    m_grid->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    // Four groups begin "Mechanik Allgemein": wide enough for most, the rest cut in the middle
    // where they still differ, the full name in the tooltip.
    m_grid->setColumnWidth(kGroupColumn, 200);
    m_grid->setTextElideMode(Qt::ElideMiddle);
    // The hidden column still holds each row's path, which saveMasks and restoreDefaultTemplates
    // read.
    m_grid->setColumnHidden(kLocationColumn, true);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->setWordWrap(false);
    // Whole-row single selection makes currentRow the one row that the move and delete buttons act
    // on.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_group = new QComboBox(masks);
    m_group->setObjectName(QStringLiteral("MaskGroup"));
    m_group->setGeometry(0, 308, 150, 24);
    m_group->addItems(maskGroups());
    m_name = new QLineEdit(masks);
    m_name->setObjectName(QStringLiteral("MaskName"));
    m_name->setGeometry(155, 308, 170, 24);
    m_name->setPlaceholderText(QStringLiteral("Bezeichnung"));
    m_location = new QLineEdit(masks);
    m_location->setObjectName(QStringLiteral("MaskLocation"));
    m_location->setGeometry(330, 308, 160, 24);
    // Read-only, so the path can only come from the dialog in chooseTemplateFile.
    m_location->setReadOnly(true);
    auto* choose = button(masks, "JvImgBtn1", QStringLiteral("..."), QStringLiteral("Maskendatei auswählen"),
                          QRect(495, 308, 30, 24));
    connect(choose, &QPushButton::clicked, this, &SettingsPage::chooseTemplateFile);

    auto* add = button(masks, "BtnMaskAdd", QStringLiteral("Hinzufügen"), QStringLiteral("Hinzufügen"),
                       QRect(0, 340, 100, 26));
    connect(add, &QPushButton::clicked, this, &SettingsPage::addTemplate);
    auto* del = button(masks, "BtnMaskDel", QStringLiteral("Löschen"), QStringLiteral("Eintrag löschen"),
                       QRect(105, 340, 100, 26));
    connect(del, &QPushButton::clicked, this, &SettingsPage::removeTemplate);
    m_top = button(masks, "BtnMaskTop", QStringLiteral("⤒"),
                   QStringLiteral("Eintrag an den Anfang verschieben"), QRect(215, 340, 30, 26));
    m_up = button(masks, "BtnMaskUp", QStringLiteral("↑"), QStringLiteral("Eintrag nach oben verschieben"),
                  QRect(250, 340, 30, 26));
    m_down = button(masks, "BtnMaskDown", QStringLiteral("↓"),
                    QStringLiteral("Eintrag nach unten verschieben"), QRect(285, 340, 30, 26));
    m_bottom = button(masks, "BtnMaskBottom", QStringLiteral("⤓"),
                      QStringLiteral("Eintrag an das Ende verschieben"), QRect(320, 340, 30, 26));
    // All four move buttons share moveTemplate, which tells them apart by comparing the button
    // pointer.
    for (QPushButton* b : { m_top, m_up, m_down, m_bottom })
        connect(b, &QPushButton::clicked, this, [this, b] { moveTemplate(b); });
    auto* rel = button(masks, "BtnMaskRel", QStringLiteral("Standard"),
                       QStringLiteral("Standardmasken wiederherstellen"), QRect(360, 340, 80, 26));
    connect(rel, &QPushButton::clicked, this, &SettingsPage::restoreDefaultTemplates);
    auto* folder = button(masks, "JvImgBtn2", QStringLiteral("Ordner"),
                          QStringLiteral("Standard Maskenordner öffnen"), QRect(445, 340, 80, 26));
    connect(folder, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl::fromLocalFile(Folders::templatesFolder())); });
    m_backup = button(masks, "BtnCreateMaskBackup", QStringLiteral("Create MaskBackup"),
                      QStringLiteral("Create MaskBackup"), QRect(360, 372, 165, 26));
    connect(m_backup, &QPushButton::clicked, this, &SettingsPage::writeTemplateBackups);
    // Hidden at build time; Fix shows it only for the "dev" rights level.
    m_backup->hide();
    auto* explanation = new QLabel(
        QStringLiteral(
            "Die zu verwendende Maske kann in der Druckvorschau geändert werden.<br>"
            "Sollte für einen Menüpunkt mehr als eine Maske vorhanden sein, dann wird die in der Liste<br>"
            "weiter oben stehende als Standard für neue Druckaufträge verwendet."),
        masks);
    explanation->setObjectName(QStringLiteral("LabelMaskInfo"));
    explanation->setTextFormat(Qt::RichText);
    QFont small = explanation->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    explanation->setFont(small);
    explanation->setGeometry(0, 405, 525, 60);
    return masks;
}

void SettingsPage::loadMasks()
{
    // Once a run, unless the catalogue is empty.
    if (m_grid->rowCount() > 0)
        return;
    // Renaming first lets the grid show current group names; renameOldGroups writes the list back
    // only if it changed an entry.
    renameOldGroups();
    for (const Settings::MaskEntry& e : Settings::masks())
        appendRow(e.group, e.name, resolveMaskLocation(e.location));
}

void SettingsPage::saveMasks()
{
    // The whole list is rebuilt from the grid and replaces the stored one. The grid's row order
    // therefore becomes the catalogue order, and a higher row is the default for its menu entry.
    QList<Settings::MaskEntry> entries;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        entries.append({ m_grid->item(r, kNameColumn)->text(), m_grid->item(r, kGroupColumn)->text(),
                         storedLocation(m_grid->item(r, kLocationColumn)->text()) });
    Settings::setMasks(entries);
}

int SettingsPage::appendRow(const QString& group, const QString& name, const QString& location)
{
    // Rows are always appended at the end; the returned index lets callers select the new row.
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    auto* groupItem = new QTableWidgetItem(group);
    // The tooltip carries the full group name, because the column cuts long names in the middle.
    groupItem->setToolTip(group);
    m_grid->setItem(row, kGroupColumn, groupItem);
    m_grid->setItem(row, kNameColumn, new QTableWidgetItem(name));
    m_grid->setItem(row, kLocationColumn, new QTableWidgetItem(location));
    return row;
}

void SettingsPage::chooseTemplateFile()
{
    Dialogs::FileRequest request;
    request.filter = QStringLiteral("Rich Text Format (*.rtf)");
    request.defaultSuffix = QStringLiteral("rtf");
    request.mustExist = true;
    request.kind = Dialogs::FileKind::Template;
    request.defaultFolder = Folders::templatesFolder();
    const QString file = Dialogs::openFileName(request);
    // Cancelling the dialog gives an empty name and leaves the field as it was.
    if (!file.isEmpty())
        m_location->setText(file);
}

void SettingsPage::addTemplate()
{
    const QString group = m_group->currentText();
    const QString name = m_name->text();
    // All checks run before returning, so each failing one calls showWarning. The success path
    // below clears the warning.
    bool failed = false;
    if (name.trimmed().isEmpty()) {
        showWarning(true, QStringLiteral("Bitte Bezeichnung eingeben"));
        failed = true;
    }
    if (m_location->text().isEmpty()) {
        showWarning(true, QStringLiteral("Bitte Maske auswählen"));
        failed = true;
    }
    // A duplicate means the same group and the same name; the same name under another group is
    // allowed.
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        if (m_grid->item(r, kGroupColumn)->text() == group && m_grid->item(r, kNameColumn)->text() == name) {
            showWarning(true, QStringLiteral("Maske mit dieser Bezeichnung bereits vorhanden!"));
            failed = true;
            break;
        }
    }
    if (failed)
        return;
    showWarning(false);
    // The grid holds full paths; storedLocation() strips the mask folder when saving.
    m_grid->selectRow(appendRow(group, name, m_location->text()));
    saveMasks();
}

void SettingsPage::removeTemplate()
{
    // currentRow is -1 when nothing is selected, and then nothing is removed.
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount())
        return;
    m_grid->removeRow(row);
    saveMasks();
}

void SettingsPage::moveStep(int delta)
{
    const int row = m_grid->currentRow();
    // delta is -1 or +1. The step is dropped when it would leave the grid, for example when moving
    // row 0 up.
    const int other = row + delta;
    if (row < 0 || other < 0 || other >= m_grid->rowCount())
        return;
    // Every column moves, the hidden location included, so a row's path stays with its name.
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        QTableWidgetItem* a = m_grid->takeItem(row, c);
        QTableWidgetItem* b = m_grid->takeItem(other, c);
        m_grid->setItem(row, c, b);
        m_grid->setItem(other, c, a);
    }
    // Selecting the target row makes currentRow follow the entry, and the repeated steps in
    // moveTemplate depend on that.
    m_grid->selectRow(other);
    saveMasks();
}

void SettingsPage::moveTemplate(QPushButton* b)
{
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    const int last = m_grid->rowCount() - 1;
    // Top and bottom repeat single steps. Row 3 reaches the top in three steps (r = 3, 2, 1). With
    // five rows (last = 4), row 1 reaches the bottom in three steps (r = 1, 2, 3). Each step saves
    // the list.
    if (b == m_up)
        moveStep(-1);
    else if (b == m_down)
        moveStep(1);
    else if (b == m_top)
        for (int r = row; r > 0; --r)
            moveStep(-1);
    else if (b == m_bottom)
        for (int r = row; r < last; ++r)
            moveStep(1);
}

void SettingsPage::restoreDefaultTemplates()
{
    const QList<CatalogueTemplate> defaults = defaultTemplates();
    // The confirmation lists every default file under /Masken/ and warns that existing files are
    // overwritten; any answer but Ok cancels.
    QString text = QStringLiteral("Folgende Masken werden wiederhergestellt:\n");
    for (const CatalogueTemplate& t : defaults)
        text += QStringLiteral("/Masken/") + t.file + QLatin1Char('\n');
    text += QStringLiteral("Existierende Dateien werden überschrieben!\nFortfahren?");
    if (Dialogs::ask(text, Dialogs::Buttons::OkCancel) != Dialogs::Answer::Ok)
        return;
    // Templates are restored one at a time. The first read or write failure shows its message and
    // stops, and the templates before it stay written and saved.
    for (const CatalogueTemplate& t : defaults) {
        // The copy kept in the data folder is read within Files::kTemplateLimit and passed through
        // reverseStream before it is written as the template.
        const Files::ReadResult backup
            = Files::readRegular(Folders::dataFolder() + t.backup, Files::kTemplateLimit);
        if (!backup.ok()) {
            Dialogs::inform(backup.error);
            return;
        }
        const QString target = Folders::templatesFolder() + t.file;
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || out.write(reverseStream(backup.data)) < 0) {
            Dialogs::inform(out.errorString());
            return;
        }
        out.close();
        // Rows pointing at the restored file are removed from the bottom up, so removing a row
        // does not shift the rows still to be checked. cleanPath makes different spellings of one
        // path compare equal.
        for (int r = m_grid->rowCount() - 1; r >= 0; --r) {
            if (QDir::cleanPath(m_grid->item(r, kLocationColumn)->text()) == QDir::cleanPath(target))
                m_grid->removeRow(r);
        }
        // The restored entry goes to the end, below any other mask of its group, so it does not
        // become the default.
        appendRow(t.group, t.name, target);
        saveMasks();
    }
}

void SettingsPage::writeTemplateBackups()
{
    // Reverses restoreDefaultTemplates: each default template in the mask folder is passed through
    // reverseStream and written over its backup in the data folder, stopping at the first failure.
    for (const CatalogueTemplate& t : defaultTemplates()) {
        const Files::ReadResult in
            = Files::readRegular(Folders::templatesFolder() + t.file, Files::kTemplateLimit);
        if (!in.ok()) {
            Dialogs::inform(in.error);
            return;
        }
        QFile out(Folders::dataFolder() + t.backup);
        // There is no explicit close; the QFile closes when out leaves scope at the end of each
        // pass.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(reverseStream(in.data)) < 0) {
            Dialogs::inform(out.errorString());
            return;
        }
    }
}

} // namespace Tessaro
