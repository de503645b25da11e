#include "maintenance/SettingsPage.h"

#include "maintenance/ProgramUpdate.h"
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
#include "shell/widgets/Fields.h"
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

namespace {

    constexpr int kGroupColumn = 0;
    constexpr int kNameColumn = 1;
    constexpr int kLocationColumn = 2;

    QString u(const char* text)
    {
        return QString::fromUtf8(text);
    }

    QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint,
                        QRect geometry)
    {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(u(name));
        b->setToolTip(hint);
        b->setGeometry(geometry);
        return b;
    }

    // Templates in the per-user mask folder are stored by file name, so the catalogue moves with it.
    QString storedLocation(const QString& full)
    {
        const QString folder = Folders::templatesFolder();
        return full.startsWith(folder) ? full.mid(folder.size()) : full;
    }

    QString buildDate()
    {
        const QDateTime stamp
            = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toLocalTime();
        // The month as three letters whatever the locale, with two blanks before the time.
        return QLocale::c().toString(stamp, QStringLiteral("dd MMM yyyy  hh:mm:ss"));
    }

    void showHead(QWidget* top, bool second)
    {
        if (auto* kv = top->findChild<QWidget*>(QStringLiteral("head_kv")))
            kv->setVisible(!second);
        if (auto* nex = top->findChild<QWidget*>(QStringLiteral("head_nex")))
            nex->setVisible(second);
    }

    // Older versions wrote "MechanikAllgemein Boden"; the reports look for "Mechanik Allgemein Boden".
    void renameOldGroups()
    {
        QList<Settings::MaskEntry> entries = Settings::masks();
        bool renamed = false;
        for (Settings::MaskEntry& e : entries) {
            if (e.group.startsWith(QStringLiteral("MechanikAllgemein "))) {
                e.group.insert(8, QLatin1Char(' '));
                renamed = true;
            }
        }
        if (renamed)
            Settings::setMasks(entries);
    }

    QLabel* link(QWidget* parent, const char* name, const QString& text, const QString& target,
                 QRect geometry)
    {
        auto* l
            = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(target, text.toHtmlEscaped()), parent);
        l->setObjectName(u(name));
        l->setTextFormat(Qt::RichText);
        l->setGeometry(geometry);
        QObject::connect(l, &QLabel::linkActivated, l,
                         [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
        return l;
    }

} // namespace

QStringList SettingsPage::maskGroups()
{
    QStringList groups;
    for (const ReportInfo& r : reportInfos())
        groups.append(r.name);
    return groups;
}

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

    // Header picture
    auto* panel1 = new QWidget;
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* headBox = new QGroupBox(QStringLiteral("Programmkopf"), panel1);
    headBox->setGeometry(0, 0, 525, 230);
    m_head1 = new QRadioButton(headBox);
    m_head1->setObjectName(QStringLiteral("RBHead1"));
    m_head1->setGeometry(10, 50, 20, 20);
    m_head2 = new QRadioButton(headBox);
    m_head2->setObjectName(QStringLiteral("RBHead2"));
    m_head2->setGeometry(10, 150, 20, 20);
    // The pictures are the main window's own letterheads.
    const char* heads[] = { "head_kv", "head_nex" };
    QRadioButton* radios[] = { m_head1, m_head2 };
    for (int i = 0; i < 2; ++i) {
        auto* img = new ClickLabel(headBox);
        img->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        img->setGeometry(35, 20 + 100 * i, 480, 80);
        img->setScaledContents(true);
        if (parent) {
            if (auto* head = parent->window()->findChild<QLabel*>(u(heads[i]))) {
                // The window draws a letterhead only once it is needed.
                auto* lazy = dynamic_cast<LazyPicture*>(head);
                img->setPixmap(lazy ? lazy->picture() : head->pixmap());
            }
        }
        QRadioButton* radio = radios[i];
        connect(img, &ClickLabel::clicked, radio, [radio] { radio->click(); });
    }
    connect(m_head1, &QRadioButton::clicked, this, [this] { applyHead(false); });
    connect(m_head2, &QRadioButton::clicked, this, [this] { applyHead(true); });
    m_panels->addWidget(panel1);

    // Mask catalogue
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
    m_grid->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    // Four groups begin "Mechanik Allgemein": wide enough for most, the rest cut in the middle
    // where they still differ, the full name in the tooltip.
    m_grid->setColumnWidth(kGroupColumn, 200);
    m_grid->setTextElideMode(Qt::ElideMiddle);
    m_grid->setColumnHidden(kLocationColumn, true);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->setWordWrap(false);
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
    m_location->setReadOnly(true);
    auto* choose = button(masks, "JvImgBtn1", QStringLiteral("..."), QStringLiteral("Maskendatei auswählen"),
                          QRect(495, 308, 30, 24));
    connect(choose, &QPushButton::clicked, this, &SettingsPage::chooseMaskFile);

    auto* add = button(masks, "BtnMaskAdd", QStringLiteral("Hinzufügen"), QStringLiteral("Hinzufügen"),
                       QRect(0, 340, 100, 26));
    connect(add, &QPushButton::clicked, this, &SettingsPage::BtnMaskAddClick);
    auto* del = button(masks, "BtnMaskDel", QStringLiteral("Löschen"), QStringLiteral("Eintrag löschen"),
                       QRect(105, 340, 100, 26));
    connect(del, &QPushButton::clicked, this, &SettingsPage::BtnMaskDelClick);
    m_top = button(masks, "BtnMaskTop", QStringLiteral("⤒"),
                   QStringLiteral("Eintrag an den Anfang verschieben"), QRect(215, 340, 30, 26));
    m_up = button(masks, "BtnMaskUp", QStringLiteral("↑"), QStringLiteral("Eintrag nach oben verschieben"),
                  QRect(250, 340, 30, 26));
    m_down = button(masks, "BtnMaskDown", QStringLiteral("↓"),
                    QStringLiteral("Eintrag nach unten verschieben"), QRect(285, 340, 30, 26));
    m_bottom = button(masks, "BtnMaskBottom", QStringLiteral("⤓"),
                      QStringLiteral("Eintrag an das Ende verschieben"), QRect(320, 340, 30, 26));
    for (QPushButton* b : { m_top, m_up, m_down, m_bottom })
        connect(b, &QPushButton::clicked, this, [this, b] { BtnMaskMoveClick(b); });
    auto* rel = button(masks, "BtnMaskRel", QStringLiteral("Standard"),
                       QStringLiteral("Standardmasken wiederherstellen"), QRect(360, 340, 80, 26));
    connect(rel, &QPushButton::clicked, this, &SettingsPage::BtnMaskRelClick);
    auto* folder = button(masks, "JvImgBtn2", QStringLiteral("Ordner"),
                          QStringLiteral("Standard Maskenordner öffnen"), QRect(445, 340, 80, 26));
    connect(folder, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl::fromLocalFile(Folders::templatesFolder())); });
    m_backup = button(masks, "BtnCreateMaskBackup", QStringLiteral("Create MaskBackup"),
                      QStringLiteral("Create MaskBackup"), QRect(360, 372, 165, 26));
    connect(m_backup, &QPushButton::clicked, this, &SettingsPage::BtnCreateMaskBackupClick);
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
    m_panels->addWidget(masks);

    // Update
    auto* update = new QWidget;
    update->setObjectName(QStringLiteral("PanelUpdate"));
    m_upSt = new QCheckBox(QStringLiteral("Bei Programmstart nach Update suchen"), update);
    m_upSt->setObjectName(QStringLiteral("CBUpSt"));
    m_upSt->setGeometry(0, 5, 300, 22);
    connect(m_upSt, &QCheckBox::clicked, this, [](bool on) { Settings::setUpdateAtStart(on); });
    m_btnUpd = button(update, "BtnUpd", QStringLiteral("Nach Updates suchen"), {}, QRect(330, 3, 190, 26));
    connect(m_btnUpd, &QPushButton::clicked, this, [this] { BtnUpdClick(m_btnUpd); });
    auto* db = new QWidget(update);
    db->setObjectName(QStringLiteral("PanelDatabases"));
    db->setGeometry(0, 35, 525, 250);
    db->setEnabled(false);
    auto* caption = new QLabel(QStringLiteral("Folgende Datenbanken beim Update einschließen:"), db);
    caption->setGeometry(0, 0, 400, 20);
    const char* tables[] = { "Harzfänger", "Profile", "Sattelliste", "Werkstoffe" };
    const char* letters = "HPSW";
    for (int i = 0; i < 4; ++i) {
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
        connect(refresh, &QPushButton::clicked, this, [this, refresh] { BtnUpdClick(refresh); });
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
    abort->setEnabled(false);
    connect(abort, &QPushButton::clicked, this, &SettingsPage::BtnUpdAbortClick);
    m_update = new ProgramUpdate(current, bar, abort, this);
    m_panels->addWidget(update);

    // About
    auto* about = new QWidget;
    about->setObjectName(QStringLiteral("PanelAbout"));
    auto* title = new QLabel(QStringLiteral("Tessaro!"), about);
    title->setObjectName(QStringLiteral("LabelTitle"));
    QFont titleFont = Fonts::headingFont(32, true);
    titleFont.setWeight(QFont::Black);
    title->setFont(titleFont);
    title->setGeometry(0, 0, 300, 45);
    auto* version = new QLabel(QString::fromLatin1(kProgramVersion), about);
    version->setObjectName(QStringLiteral("LabelVersion"));
    version->setGeometry(310, 15, 100, 20);
    auto* notice = new QLabel(QStringLiteral("Eigentum der Korvane GmbH. Alle Rechte vorbehalten."), about);
    notice->setGeometry(0, 50, 525, 20);
    auto* buildBox = new QGroupBox(QStringLiteral("Build Information"), about);
    buildBox->setGeometry(0, 80, 525, 75);
    new QLabel(QStringLiteral("Version"), buildBox);
    buildBox->findChild<QLabel*>()->setGeometry(10, 22, 100, 20);
    auto* buildVersion = new QLabel(QString::fromLatin1(kProgramVersion), buildBox);
    buildVersion->setObjectName(QStringLiteral("LabelBuildVersion"));
    buildVersion->setGeometry(120, 22, 300, 20);
    auto* dateCaption = new QLabel(QStringLiteral("Build date"), buildBox);
    dateCaption->setGeometry(10, 45, 100, 20);
    auto* date = new QLabel(buildDate(), buildBox);
    date->setObjectName(QStringLiteral("LabelBuildDate"));
    date->setGeometry(120, 45, 300, 20);
    auto* userBox = new QGroupBox(QStringLiteral("User Identification"), about);
    userBox->setGeometry(0, 160, 525, 50);
    auto* nameCaption = new QLabel(QStringLiteral("Name"), userBox);
    nameCaption->setGeometry(10, 22, 100, 20);
    auto* login = new QLabel(loginName(), userBox);
    login->setObjectName(QStringLiteral("LabelUser"));
    login->setGeometry(120, 22, 300, 20);
    auto* contact = new QGroupBox(QStringLiteral("Contact"), about);
    contact->setGeometry(0, 215, 525, 75);
    auto* developer = new QLabel(QStringLiteral("Entwicklung: Abteilung Projektierung"), contact);
    developer->setGeometry(10, 22, 250, 20);
    link(contact, "LabelMail", QStringLiteral("projektierung@korvane.example"),
         QStringLiteral("mailto:projektierung@korvane.example"), QRect(270, 22, 250, 20));
    auto* maker = new QLabel(QStringLiteral("Korvane GmbH"), contact);
    maker->setGeometry(10, 45, 250, 20);
    link(contact, "LabelURL", QStringLiteral("www.korvane.example"),
         QStringLiteral("https://www.korvane.example"), QRect(270, 45, 250, 20));
    auto* sources = new QGroupBox(QStringLiteral("External Sources"), about);
    sources->setGeometry(0, 295, 525, 50);
    auto* icons = new QLabel(QStringLiteral("Icons"), sources);
    icons->setGeometry(10, 22, 100, 20);
    link(sources, "LabelIconURL", QStringLiteral("Eigene Zeichnungen der Abteilung"),
         QStringLiteral("https://www.korvane.example/icons"), QRect(120, 22, 390, 20));
    m_panels->addWidget(about);

    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { TreeView1Change(m_tree->indexOfTopLevelItem(item)); });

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
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
    TreeView1Change(0);
    m_backup->setVisible(appState().rightsLevel == QStringLiteral("dev"));
    loadMasks();
}

void SettingsPage::selectEntry(int entry)
{
    if (QTreeWidgetItem* item = m_tree->topLevelItem(entry))
        m_tree->setCurrentItem(item);
    TreeView1Change(entry);
}

void SettingsPage::BtnUpdClick(QObject* sender)
{
    m_update->start(sender == m_btnUpd);
}

void SettingsPage::BtnUpdAbortClick()
{
    m_update->abort();
}

bool SettingsPage::updateAtStart() const
{
    return m_upSt->isChecked();
}

void SettingsPage::TreeView1Change(int entry)
{
    if (entry >= 0 && entry < m_panels->count())
        m_panels->setCurrentIndex(entry);
}

void SettingsPage::applyHead(bool second)
{
    // The letterheads belong to the main window; a page shown elsewhere only stores the choice.
    showHead(window(), second);
    if (Settings::secondHead() != second)
        Settings::setSecondHead(second);
}

void SettingsPage::loadMasks()
{
    // Once a run, unless the catalogue is empty.
    if (m_grid->rowCount() > 0)
        return;
    renameOldGroups();
    for (const Settings::MaskEntry& e : Settings::masks())
        appendRow(e.group, e.name, resolveMaskLocation(e.location));
}

void SettingsPage::saveMasks()
{
    QList<Settings::MaskEntry> entries;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        entries.append({ m_grid->item(r, kNameColumn)->text(), m_grid->item(r, kGroupColumn)->text(),
                         storedLocation(m_grid->item(r, kLocationColumn)->text()) });
    Settings::setMasks(entries);
}

int SettingsPage::appendRow(const QString& group, const QString& name, const QString& location)
{
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    auto* groupItem = new QTableWidgetItem(group);
    groupItem->setToolTip(group);
    m_grid->setItem(row, kGroupColumn, groupItem);
    m_grid->setItem(row, kNameColumn, new QTableWidgetItem(name));
    m_grid->setItem(row, kLocationColumn, new QTableWidgetItem(location));
    return row;
}

void SettingsPage::chooseMaskFile()
{
    Dialogs::FileRequest request;
    request.filter = QStringLiteral("Rich Text Format (*.rtf)");
    request.defaultSuffix = QStringLiteral("rtf");
    request.mustExist = true;
    request.kind = Dialogs::FileKind::Template;
    request.defaultFolder = Folders::templatesFolder();
    const QString file = Dialogs::openFileName(request);
    if (!file.isEmpty())
        m_location->setText(file);
}

void SettingsPage::BtnMaskAddClick()
{
    const QString group = m_group->currentText();
    const QString name = m_name->text();
    bool failed = false;
    if (name.trimmed().isEmpty()) {
        showWarning(true, QStringLiteral("Bitte Bezeichnung eingeben"));
        failed = true;
    }
    if (m_location->text().isEmpty()) {
        showWarning(true, QStringLiteral("Bitte Maske auswählen"));
        failed = true;
    }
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

void SettingsPage::BtnMaskDelClick()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount())
        return;
    m_grid->removeRow(row);
    saveMasks();
}

void SettingsPage::moveStep(int delta)
{
    const int row = m_grid->currentRow();
    const int other = row + delta;
    if (row < 0 || other < 0 || other >= m_grid->rowCount())
        return;
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        QTableWidgetItem* a = m_grid->takeItem(row, c);
        QTableWidgetItem* b = m_grid->takeItem(other, c);
        m_grid->setItem(row, c, b);
        m_grid->setItem(other, c, a);
    }
    m_grid->selectRow(other);
    saveMasks();
}

void SettingsPage::BtnMaskMoveClick(QPushButton* b)
{
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    const int last = m_grid->rowCount() - 1;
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

void SettingsPage::BtnMaskRelClick()
{
    const QList<CatalogueTemplate> defaults = defaultTemplates();
    QString text = QStringLiteral("Folgende Masken werden wiederhergestellt:\n");
    for (const CatalogueTemplate& t : defaults)
        text += QStringLiteral("/Masken/") + t.file + QLatin1Char('\n');
    text += QStringLiteral("Existierende Dateien werden überschrieben!\nFortfahren?");
    if (Dialogs::ask(text, Dialogs::Buttons::OkCancel) != Dialogs::Answer::Ok)
        return;
    for (const CatalogueTemplate& t : defaults) {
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
        for (int r = m_grid->rowCount() - 1; r >= 0; --r) {
            if (QDir::cleanPath(m_grid->item(r, kLocationColumn)->text()) == QDir::cleanPath(target))
                m_grid->removeRow(r);
        }
        appendRow(t.group, t.name, target);
        saveMasks();
    }
}

void SettingsPage::BtnCreateMaskBackupClick()
{
    for (const CatalogueTemplate& t : defaultTemplates()) {
        const Files::ReadResult in
            = Files::readRegular(Folders::templatesFolder() + t.file, Files::kTemplateLimit);
        if (!in.ok()) {
            Dialogs::inform(in.error);
            return;
        }
        QFile out(Folders::dataFolder() + t.backup);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(reverseStream(in.data)) < 0) {
            Dialogs::inform(out.errorString());
            return;
        }
    }
}

} // namespace Tessaro
