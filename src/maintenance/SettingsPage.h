#pragma once

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;

namespace Tessaro {

class ProgramUpdate;

// The settings page: letterhead, mask catalogue, update options and the about box. Every change is
// written to data0 or data1 as it happens; there is nothing to save.
class SettingsPage : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsPage(QWidget* parent = nullptr);

    // Each time the page is shown.
    void Fix();

    // What the stored settings stand for in every run, whether the page is ever built or not: the
    // chosen letterhead on the main window, and the catalogue and data0 freed of what older
    // versions left (group names without their blank, data0's own mask list).
    static void applyStoredSettings(QWidget* mainWindow);

    // The group choices: the reports that take masks, in menu order.
    static QStringList maskGroups();

    // Shows the panel of a tree entry (0 "Allgemein" … 3 "Über").
    void selectEntry(int entry);
    // Starts the update search; a sender other than "Nach Updates suchen" ends it after the version
    // check.
    void searchUpdate(QObject* sender);
    void abortUpdate();
    QPushButton* updateButton() const { return m_btnUpd; }
    // "Bei Programmstart nach Update suchen", as stored.
    bool updateAtStart() const;
    ProgramUpdate* programUpdate() const { return m_update; }

private:
    // The four panels of the tree, each in its own file.
    QWidget* buildGeneralPanel(QWidget* parent);
    QWidget* buildTemplatesPanel();
    QWidget* buildUpdatePanel();
    QWidget* buildAboutPanel();

    void Loaded();
    void loadMasks();
    void saveMasks();
    void applyHead(bool second);
    void showPanel(int entry);
    void chooseTemplateFile();
    void addTemplate();
    void removeTemplate();
    void moveStep(int delta);
    void moveTemplate(QPushButton* button);
    void restoreDefaultTemplates();
    void writeTemplateBackups();
    int appendRow(const QString& group, const QString& name, const QString& location);

    QTreeWidget* m_tree = nullptr;
    QStackedWidget* m_panels = nullptr;
    QRadioButton* m_head1 = nullptr;
    QRadioButton* m_head2 = nullptr;
    QTableWidget* m_grid = nullptr;
    QComboBox* m_group = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_location = nullptr;
    QPushButton* m_backup = nullptr;
    QPushButton* m_top = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_bottom = nullptr;
    QCheckBox* m_upSt = nullptr;
    QPushButton* m_btnUpd = nullptr;
    ProgramUpdate* m_update = nullptr;
    QCheckBox* m_incl[4] = {};
    QLabel* m_dbVersion[4] = {};
};

} // namespace Tessaro
