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

// "Über": version, build, user and contact.
QWidget* SettingsPage::buildAboutPanel()
{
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
    return about;
}

} // namespace Tessaro
