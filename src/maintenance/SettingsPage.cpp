/*
 * Builds the settings page: a tree of four entries on the left and a stacked widget of four panels
 * on the right, where tree row i shows panel i. The constructor builds all panels first and only
 * then calls Loaded, which fills their widgets from Settings, so every member widget exists before
 * it is read. Fix prepares the page each time it is shown. The static applyStoredSettings applies
 * the stored letterhead and clears older data without needing a page.
 */
#include "maintenance/SettingsPage.h"

#include "maintenance/ProgramUpdate.h"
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

SettingsPage::SettingsPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TFrameEinstellungen"));
    setAutoFillBackground(true);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setGeometry(5, 5, 140, 490);
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setRootIsDecorated(false);
    for (const char* entry : { "Allgemein", "Druckmasken", "Update", "Über" })
        m_tree->addTopLevelItem(new QTreeWidgetItem(QStringList(u(entry))));

    m_panels = new QStackedWidget(this);
    m_panels->setObjectName(QStringLiteral("Panels"));
    m_panels->setGeometry(150, 5, 525, 490);

    // Panels are added in the tree's order; showPanel depends on tree index and panel index
    // matching.
    m_panels->addWidget(buildGeneralPanel(parent));
    m_panels->addWidget(buildTemplatesPanel());
    m_panels->addWidget(buildUpdatePanel());
    m_panels->addWidget(buildAboutPanel());

    // When the current item is cleared the item is null, indexOfTopLevelItem gives -1, and
    // showPanel ignores it.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { showPanel(m_tree->indexOfTopLevelItem(item)); });

    Loaded();
}

void SettingsPage::applyStoredSettings(QWidget* mainWindow)
{
    if (mainWindow)
        showHead(mainWindow, Settings::secondHead());
    renameOldGroups();
    Settings::eraseOldMasks();
}

void SettingsPage::Loaded()
{
    loadMasks();
    const bool second = Settings::secondHead();
    (second ? m_head2 : m_head1)->setChecked(true);
    applyHead(second);
    m_upSt->setChecked(Settings::updateAtStart());
    // Index i is cast to Settings::Table, so the checkbox and label arrays follow that
    // enumeration's values 0 to 3.
    for (int i = 0; i < 4; ++i) {
        const auto table = static_cast<Settings::Table>(i);
        m_incl[i]->setChecked(Settings::updateIncludes(table));
        m_dbVersion[i]->setText(QStringLiteral("Lokale Version: ") + Settings::databaseVersion(table));
    }
    Settings::eraseOldMasks();
}

void SettingsPage::Fix()
{
    m_tree->expandAll();
    // currentItemChanged fires only when the item actually changes; the direct showPanel call
    // covers the case where entry 0 is already current.
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
    showPanel(0);
    // The mask backup button is shown only when the rights level is "dev", and hidden again for
    // any other level.
    m_backup->setVisible(appState().rightsLevel == QStringLiteral("dev"));
    loadMasks();
}

void SettingsPage::selectEntry(int entry)
{
    // An entry outside the tree gives a null item and leaves the selection unchanged; showPanel
    // then ignores the index as well.
    if (QTreeWidgetItem* item = m_tree->topLevelItem(entry))
        m_tree->setCurrentItem(item);
    showPanel(entry);
}

void SettingsPage::showPanel(int entry)
{
    if (entry >= 0 && entry < m_panels->count())
        m_panels->setCurrentIndex(entry);
}

} // namespace Tessaro
