/*
 * Builds the "Allgemein" panel, where two radio buttons choose which of the main window's two
 * letterheads is shown. Each radio gets a clickable preview, copied from the letterhead widget
 * that is found by object name in the parent's window. Clicking a preview clicks its radio. A
 * radio's click runs applyHead, which switches the letterheads through showHead and stores the
 * choice in Settings.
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

// "Allgemein": the letterhead the main window shows.
QWidget* SettingsPage::buildGeneralPanel(QWidget* parent)
{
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
    // Index i pairs heads[i] with radios[i], so the first preview belongs to m_head1 and the
    // second to m_head2.
    for (int i = 0; i < 2; ++i) {
        auto* img = new ClickLabel(headBox);
        img->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        img->setGeometry(35, 20 + 100 * i, 480, 80);
        img->setScaledContents(true);
        // Without a parent there is no window to search, so the previews stay empty but still
        // select their radio when clicked.
        if (parent) {
            if (auto* head = parent->window()->findChild<QLabel*>(u(heads[i]))) {
                // The window draws a letterhead only once it is needed.
                auto* lazy = dynamic_cast<LazyPicture*>(head);
                img->setPixmap(lazy ? lazy->picture() : head->pixmap());
            }
        }
        QRadioButton* radio = radios[i];
        // click() emits the radio's clicked signal, and that reaches applyHead through the
        // connections below; the preview never calls applyHead itself.
        connect(img, &ClickLabel::clicked, radio, [radio] { radio->click(); });
    }
    connect(m_head1, &QRadioButton::clicked, this, [this] { applyHead(false); });
    connect(m_head2, &QRadioButton::clicked, this, [this] { applyHead(true); });
    return panel1;
}

void SettingsPage::applyHead(bool second)
{
    // The letterheads belong to the main window; a page shown elsewhere only stores the choice.
    showHead(window(), second);
    // The setting is written only when it changes, so clicking the radio that is already chosen
    // stores nothing.
    if (Settings::secondHead() != second)
        Settings::setSecondHead(second);
}

} // namespace Tessaro
