/*
 * Builds the settings page's about panel from labels, group boxes and links placed at fixed
 * positions. The label helper places a label and gives it an object name only when asked, so tests
 * and the update can find it by that name. The panel is created without a parent and returned to
 * the caller.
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
#include "shell/widgets/Login.h"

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

namespace {

    // A label at a fixed place, as the panel's designer laid it out; named when tests or the update
    // read it.
    QLabel* label(QWidget* parent, const QString& text, const QRect& at, const char* name = nullptr)
    {
        // The label is owned by parent and placed by absolute geometry, not by a layout.
        auto* l = new QLabel(text, parent);
        // Unnamed labels keep an empty object name.
        if (name)
            l->setObjectName(QLatin1String(name));
        l->setGeometry(at);
        return l;
    }

} // namespace

// "Über": version, build, user and contact.
QWidget* SettingsPage::buildAboutPanel()
{
    // Created without a parent; the caller decides where it goes.
    auto* about = new QWidget;
    about->setObjectName(QStringLiteral("PanelAbout"));
    QLabel* title = label(about, QStringLiteral("Tessaro!"), QRect(0, 0, 300, 45), "LabelTitle");
    // The title uses the heading font at size 32, with its weight raised to Black, the heaviest Qt
    // offers.
    QFont titleFont = Fonts::headingFont(32, true);
    titleFont.setWeight(QFont::Black);
    title->setFont(titleFont);
    // The version appears twice, beside the title and in the build box, both from kProgramVersion
    // and each under its own object name.
    label(about, QString::fromLatin1(kProgramVersion), QRect(310, 15, 100, 20), "LabelVersion");
    label(about, QStringLiteral("Eigentum der Korvane GmbH. Alle Rechte vorbehalten."),
          QRect(0, 50, 525, 20));
    // The group boxes stack down the panel at 80, 160, 215 and 295 pixels, each 525 wide; the
    // positions of their children are relative to the box.
    auto* buildBox = new QGroupBox(QStringLiteral("Build Information"), about);
    buildBox->setGeometry(0, 80, 525, 75);
    label(buildBox, QStringLiteral("Version"), QRect(10, 22, 100, 20));
    label(buildBox, QString::fromLatin1(kProgramVersion), QRect(120, 22, 300, 20), "LabelBuildVersion");
    label(buildBox, QStringLiteral("Build date"), QRect(10, 45, 100, 20));
    // buildDate and loginName are read once, when the panel is built, so the panel keeps the
    // values they had then.
    label(buildBox, buildDate(), QRect(120, 45, 300, 20), "LabelBuildDate");
    auto* userBox = new QGroupBox(QStringLiteral("User Identification"), about);
    userBox->setGeometry(0, 160, 525, 50);
    label(userBox, QStringLiteral("Name"), QRect(10, 22, 100, 20));
    label(userBox, loginName(), QRect(120, 22, 300, 20), "LabelUser");
    auto* contact = new QGroupBox(QStringLiteral("Contact"), about);
    contact->setGeometry(0, 215, 525, 75);
    label(contact, QStringLiteral("Entwicklung: Abteilung Projektierung"), QRect(10, 22, 250, 20));
    link(contact, "LabelMail", QStringLiteral("projektierung@korvane.example"),
         QStringLiteral("mailto:projektierung@korvane.example"), QRect(270, 22, 250, 20));
    label(contact, QStringLiteral("Korvane GmbH"), QRect(10, 45, 250, 20));
    link(contact, "LabelURL", QStringLiteral("www.korvane.example"),
         QStringLiteral("https://www.korvane.example"), QRect(270, 45, 250, 20));
    auto* sources = new QGroupBox(QStringLiteral("External Sources"), about);
    sources->setGeometry(0, 295, 525, 50);
    label(sources, QStringLiteral("Icons"), QRect(10, 22, 100, 20));
    link(sources, "LabelIconURL", QStringLiteral("Eigene Zeichnungen der Abteilung"),
         QStringLiteral("https://www.korvane.example/icons"), QRect(120, 22, 390, 20));
    return about;
}

} // namespace Tessaro
