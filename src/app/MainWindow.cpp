/*
 * Builds the fixed-size main window by hand at fixed pixel positions: the letterheads, navigation
 * labels from the page catalogue, a headline bar holding the warning label, the main area and a
 * drop-down menu. Pages and side windows are made on first use through makePage, settingsPage,
 * refTableWindow and printPreview. Startup runs in two phases. The constructor prepares folders
 * and settings; the first show posts a custom event whose handler enables the buttons and loads
 * the reference lists under a lock overlay. ShowPage keeps m_current as the one visible page, and
 * an application-wide event filter closes the menu on any click outside it.
 */
#include "app/MainWindow.h"

#include "app/Artwork.h"
#include "app/OrderExport.h"
#include "app/Pages.h"
#include "app/Startup.h"
#include "app/VariationWindow.h"
#include "app/catalogue/PageCatalog.h"
#include "maintenance/SettingsPage.h"
#include "refviews/RefTableWindow.h"
#include "reports/document/ReportVariables.h"
#include "reports/preview/PrintPreview.h"
#include "shell/core/Settings.h"
#include "shell/core/Version.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/Fonts.h"
#include "shell/widgets/Page.h"
#include "shell/widgets/PrintHook.h"
#include "shell/widgets/WarningLine.h"

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <iterator>

namespace Tessaro {

namespace {

    // A user event type private to this window; customEvent recognises it to run the deferred
    // startup work.
    constexpr QEvent::Type kStartupEvent = QEvent::Type(QEvent::User + 0x0401);
    const QString kVersion = QString::fromLatin1(kProgramVersion);

    // Short aliases onto Fonts, keeping the layout calls brief.
    QFont arial(int px, bool bold = false)
    {
        return Fonts::headingFont(px, bold);
    }

    QFont calibri(int px)
    {
        return Fonts::navigationFont(px);
    }

    // A grey frame holding a horizontal gradient bar with a caption.
    QFrame* gradientHeader(QWidget* parent, const QString& bgName, const QString& barName,
                           const QRect& geometry, const QString& caption, const QFont& font,
                           QLabel** captionLabel)
    {
        auto* bg = new QFrame(parent);
        bg->setObjectName(bgName);
        bg->setGeometry(geometry);
        // The selector names the object, so the grey applies to this frame alone and not to the
        // bar or other child frames.
        bg->setStyleSheet(QStringLiteral("QFrame#%1 { background: #d4d4d4; }").arg(bgName));
        auto* bar = new QLabel(caption, bg);
        bar->setObjectName(barName);
        // Inset by one pixel on every side, so the grey frame shows as a 1-pixel border; for
        // example, a 144×25 frame holds a 142×23 bar.
        bar->setGeometry(1, 1, geometry.width() - 2, geometry.height() - 2);
        bar->setFont(font);
        bar->setContentsMargins(6, 0, 6, 0);
        bar->setStyleSheet(QStringLiteral("QLabel#%1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                          "stop:0 #c8c8c8, stop:1 #f4f4f4); color: #202020; }")
                               .arg(barName));
        // captionLabel is optional; buildHeadline passes it to keep the bar, whose text ShowPage
        // later changes.
        if (captionLabel)
            *captionLabel = bar;
        return bg;
    }

} // namespace

MenuEntry::MenuEntry(int number, const QString& caption, QWidget* parent)
    : QWidget(parent)
    , m_second(WinColor::PageBackground)
{
    // Object names are numbered from 1, matching the entry numbers that MenuClick receives.
    setObjectName(QStringLiteral("Menu%1").arg(number));
    setCursor(Qt::PointingHandCursor);
    m_label = new ClickLabel(caption, this);
    m_label->setObjectName(QStringLiteral("Menu%1Label").arg(number));
    m_label->setFont(arial(14));
    m_label->setGeometry(12, 0, 136, 35);
    // Clicks and entering on the caption label are forwarded, because the label covers most of the
    // entry and would otherwise take those mouse events.
    connect(m_label, &ClickLabel::clicked, this, &MenuEntry::clicked);
    connect(m_label, &ClickLabel::entered, this, &MenuEntry::entered);
}

void MenuEntry::setSecondColor(int winColor)
{
    m_second = winColor;
    update();
}

void MenuEntry::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A vertical gradient from the result-field colour at the top to m_second at the bottom;
    // hovering changes only the bottom colour.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, toQColor(WinColor::ResultField));
    g.setColorAt(1, toQColor(m_second));
    p.fillRect(rect(), g);
}

void MenuEntry::mouseReleaseEvent(QMouseEvent* e)
{
    // Emits only when the left button is released inside the entry, so dragging off the entry
    // before release cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

void MenuEntry::enterEvent(QEnterEvent*)
{
    emit entered();
}

void MenuEntry::leaveEvent(QEvent*)
{
    // Moving onto the entry's own label is not leaving the entry.
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        emit left();
}

TFormMain::TFormMain(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Tessaro!"));
    // A fixed-size window with minimize and close buttons but no maximize.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(840, 630);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // Both letterheads occupy the same rectangle, and the second starts hidden, so only the first
    // shows at start.
    auto* headKv = new Artwork::LetterheadLabel(QStringLiteral("Korvane"), this);
    headKv->setObjectName(QStringLiteral("head_kv"));
    headKv->setGeometry(0, 0, 845, 87);
    auto* headNex = new Artwork::LetterheadLabel(QStringLiteral("Talmor"), this);
    headNex->setObjectName(QStringLiteral("head_nex"));
    headNex->setGeometry(0, 0, 845, 87);
    headNex->hide();

    // The catalogue is registered before buildNavigation, which lays out one button for each entry
    // of pageDescriptors.
    registerCatalogue();
    buildNavigation();
    buildHeadline();

    // This frame is one pixel larger at the top and left and lies under the main area, so it shows
    // as a darker border on those two sides only (both end at 840, 630).
    auto* mainBg = new QFrame(this);
    mainBg->setObjectName(QStringLiteral("MainBG"));
    mainBg->setGeometry(159, 129, 681, 501);
    mainBg->setStyleSheet(QStringLiteral("QFrame#MainBG { background: #c8c8c8; }"));
    auto* mainArea = new QFrame(this);
    mainArea->setObjectName(QStringLiteral("Main"));
    mainArea->setGeometry(160, 130, 680, 500);
    mainArea->setStyleSheet(QStringLiteral("QFrame#Main { background: #ebebeb; }"));

    // Built after the main area, so the menu widgets are stacked above it as later siblings.
    buildMenu();

    // A translucent white overlay over everything below the letterhead, shown only while the
    // startup work runs.
    m_lock = new QLabel(QStringLiteral("Tessaro! wird gestartet ..."), this);
    m_lock->setObjectName(QStringLiteral("lock"));
    m_lock->setAlignment(Qt::AlignCenter);
    m_lock->setFont(arial(13, true));
    m_lock->setAutoFillBackground(true);
    QPalette lockPal = m_lock->palette();
    lockPal.setColor(QPalette::Window, QColor(255, 255, 255, 200));
    m_lock->setPalette(lockPal);
    m_lock->setGeometry(0, 87, 840, 543);
    m_lock->hide();

    Dialogs::setParentWidget(this);
    // An application-wide filter, so eventFilter sees mouse clicks on any widget, not only on this
    // window's.
    qApp->installEventFilter(this);

    Loaded();
    // When folder preparation failed, Loaded has already called close, and the page factory and
    // preview hook are never set up.
    if (!m_loadedOk)
        return;
    buildPages();
    // Print buttons elsewhere reach the preview through this hook, which records the report as
    // current before showing it; BorrowedState reads and restores that value.
    setPrintPreviewShower([this](const QString& report) {
        currentReport() = report;
        printPreview()->showReport(report);
    });
}

PrintPreview* TFormMain::printPreview()
{
    // A window of its own with its own task-bar button, shown without waiting by every print button.
    if (!m_printPreview)
        m_printPreview = new PrintPreview;
    return m_printPreview;
}

RefTableWindow* TFormMain::refTableWindow(int entry)
{
    // Entries 1 to 4 map to slots 0 to 3 of m_refWindows through the reference below, so a new
    // window is stored in its slot; any other number gets null, which MenuClick treats as nothing
    // to open.
    if (entry < 1 || entry > 4)
        return nullptr;
    RefTableWindow*& w = m_refWindows[entry - 1];
    // The main window owns them, so they sit above it and close with it.
    if (!w) {
        switch (entry) {
        case 1:
            w = new TFormProfile(this);
            break;
        case 2:
            w = new TFormWerkstoffe(this);
            break;
        case 3:
            w = new TFormSattellisteDB(this);
            break;
        default:
            w = new TFormHarzfaengerDB(this);
            break;
        }
    }
    return w;
}

SettingsPage* TFormMain::settingsPage()
{
    // Created hidden at the main area's place on first use, so it lies exactly where pages go and
    // ShowPage can treat it like one.
    if (!m_settingsPage) {
        m_settingsPage = new SettingsPage(this);
        m_settingsPage->setGeometry(160, 130, 680, 500);
        m_settingsPage->hide();
    }
    return m_settingsPage;
}

TFormMain::~TFormMain()
{
    // Unhooks everything that captured this window (the application-wide filter, the preview hook
    // and the page factory), so no later call reaches a destroyed window.
    qApp->removeEventFilter(this);
    setPrintPreviewShower({});
    appState().makePage = nullptr;
    // The preview has no parent (see printPreview), so it is deleted here by hand.
    delete m_printPreview;
}

void TFormMain::buildNavigation()
{
    int groups = 0;
    for (const PageDescriptor& e : pageDescriptors()) {
        // An entry with a group name starts a new group header at its groupTop; the headers are
        // numbered 1, 2, … in catalogue order.
        if (!e.group.isEmpty()) {
            const int n = ++groups;
            gradientHeader(this, QStringLiteral("Headline%1BG").arg(n), QStringLiteral("Headline%1").arg(n),
                           QRect(0, e.groupTop, 144, 25), e.group, arial(15), nullptr);
        }
        auto* b = new ClickLabel(e.caption, this);
        b->setObjectName(e.button);
        b->setGeometry(10, e.top, 134, 18);
        b->setFont(calibri(15));
        b->setCursor(Qt::PointingHandCursor);
        // Stays disabled until runStartupWork enables the buttons whose pages are built and
        // offered.
        b->setEnabled(false);
        // Captured by value, so each button's slot holds its own copy of the page name.
        const QString page = e.objectName;
        connect(b, &ClickLabel::clicked, this, [this, page] { pageButtonClick(page); });
        m_buttons.insert(b->objectName(), b);
    }
}

void TFormMain::buildHeadline()
{
    // The caption label comes back in m_headline, which ShowPage sets to each page's title; a
    // single space keeps the bar blank.
    QFrame* bg = gradientHeader(this, QStringLiteral("HeadlineBG"), QStringLiteral("JvGradientHeaderPanel4"),
                                QRect(159, 95, 631, 25), QStringLiteral(" "), arial(15, true), &m_headline);
    m_warning = new QLabel(bg);
    m_warning->setObjectName(QStringLiteral("Warning"));
    // Right-aligned at the bar's right end with the whole bar to its left, so a long message
    // grows leftwards like the designed label would instead of being cut.
    m_warning->setGeometry(6, 3, 631 - 12, 18);
    m_warning->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont wf = arial(12, true);
    wf.setUnderline(true);
    m_warning->setFont(wf);
    m_warning->setStyleSheet(QStringLiteral("color: #e00000; background: transparent;"));
    m_warning->hide();
    // Published in appState, where BorrowedState reads the label's text and visibility.
    appState().warning = m_warning;
}

void TFormMain::buildMenu()
{
    // The three pictures are indexed by MenuLook's values 0 to 2, which setMenuLook relies on.
    m_menuPictures[0] = Artwork::menuButton(Artwork::MenuLook::Normal);
    m_menuPictures[1] = Artwork::menuButton(Artwork::MenuLook::Hover);
    m_menuPictures[2] = Artwork::menuButton(Artwork::MenuLook::Open);
    for (int i = 0; i < 3; ++i) {
        auto* img = new QLabel(this);
        img->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        img->setPixmap(m_menuPictures[i]);
        img->hide();
    }
    m_menuButton = new ClickLabel(this);
    m_menuButton->setObjectName(QStringLiteral("MainMenuButton"));
    m_menuButton->setGeometry(795, 87, 42, 42);
    m_menuButton->setToolTip(QStringLiteral("Menü"));
    m_menuButton->setCursor(Qt::PointingHandCursor);
    m_menuButton->setPixmap(m_menuPictures[0]);
    // Disabled, like the page buttons, until the startup work is done.
    m_menuButton->setEnabled(false);
    connect(m_menuButton, &ClickLabel::clicked, this, &TFormMain::MainMenuButtonClick);
    // Hover and leave change the picture only while the menu is closed, so the open look stays
    // while the pointer moves around.
    connect(m_menuButton, &ClickLabel::entered, this, [this] {
        if (!menuOpen())
            setMenuLook(MenuLook::Hover);
    });
    connect(m_menuButton, &ClickLabel::left, this, [this] {
        if (!menuOpen())
            setMenuLook(MenuLook::Normal);
    });

    // A translucent black rectangle drawn behind the menu as a shadow: it is offset 2 px right and
    // 12 px down and ends 2 px below the menu.
    m_menuShadow = new QWidget(this);
    m_menuShadow->setObjectName(QStringLiteral("MainMenuShadow"));
    m_menuShadow->setGeometry(677, 133, 150, 312);
    m_menuShadow->setAutoFillBackground(true);
    QPalette sp = m_menuShadow->palette();
    sp.setColor(QPalette::Window, QColor(0, 0, 0, 50));
    m_menuShadow->setPalette(sp);
    m_menuShadow->hide();

    m_menu = new QFrame(this);
    m_menu->setObjectName(QStringLiteral("MainMenu"));
    m_menu->setGeometry(675, 121, 150, 322);
    m_menu->setStyleSheet(
        QStringLiteral("QFrame#MainMenu { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                       "stop:0 #f6f6f6, stop:1 #dcdcdc); border: 1px solid #b0b0b0; }"));
    const char* captions[] = { "Profile",
                               "Werkstoffe",
                               "Sattelliste",
                               "Harzfänger",
                               "Einstellungen",
                               "Update suchen",
                               "Auftrag exportieren ...",
                               "Variantenrechnung ..." };
    // Entries are 35 px tall and placed at 36 px steps, and a separator before the fifth adds 5
    // px. The last entry therefore starts at y = 1 + 7×36 + 5 = 258 and ends at 293, just above
    // the version label at 300.
    int y = 1;
    for (int i = 0; i < int(std::size(captions)); ++i) {
        if (i == 4) {
            auto* line = new QFrame(m_menu);
            line->setObjectName(QStringLiteral("line1"));
            line->setGeometry(1, y + 2, 148, 1);
            line->setStyleSheet(QStringLiteral("background: #909090;"));
            y += 5;
        }
        auto* entry = new MenuEntry(i + 1, QString::fromUtf8(captions[i]), m_menu);
        entry->setGeometry(1, y, 148, 35);
        y += 36;
        const int number = i + 1;
        connect(entry, &MenuEntry::clicked, this, [this, number] { MenuClick(number); });
        // Hovering sets the gradient's bottom colour; leaving the entry restores the page
        // background.
        connect(entry, &MenuEntry::entered, entry, [entry] { entry->setSecondColor(15782323); });
        connect(entry, &MenuEntry::left, entry, [entry] { entry->setSecondColor(WinColor::PageBackground); });
        // The label reports leaving even when the pointer has only moved onto the entry's own
        // margin, so the colour is reset only when the pointer is really outside the entry.
        connect(entry->label(), &ClickLabel::left, entry, [entry] {
            if (!entry->rect().contains(entry->mapFromGlobal(QCursor::pos())))
                entry->setSecondColor(WinColor::PageBackground);
        });
    }
    m_version = new QLabel(m_menu);
    m_version->setObjectName(QStringLiteral("Label_Version"));
    // The text is filled in by runStartupWork.
    m_version->setGeometry(4, 300, 142, 18);
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_version->setFont(arial(11));
    m_menu->hide();
}

void TFormMain::buildPages()
{
    // Fourteen pages cost more than the rest of the start together; each is built when first asked
    // for, hidden, with its start panel and tab in front, as the window would have left it.
    appState().makePage = [this](const QString& name) -> Page* {
        const PageDescriptor* d = pageDescriptor(name);
        // Names missing from the catalogue, and names that createPage cannot build, give null.
        Page* page = d ? createPage(name, this) : nullptr;
        if (!page)
            return nullptr;
        page->setGeometry(160, 130, 680, 500);
        page->hide();
        // Pages with a start panel have it and its start tab raised above their siblings, so these
        // are what the page shows first.
        if (!d->startPanel.isEmpty()) {
            if (auto* w = page->get<QWidget>(d->startPanel))
                w->raise();
            if (auto* w = page->get<QWidget>(d->startTab))
                w->raise();
        }
        return page;
    };
}

void TFormMain::Loaded()
{
    // Without the program folders nothing can run, so the window closes and the constructor stops
    // before building pages.
    m_loadedOk = Startup::prepareFolders();
    if (!m_loadedOk) {
        close();
        return;
    }
    Startup::applySettings(this);
}

void TFormMain::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only the first show starts the startup work; later shows, such as after minimising, do
    // nothing more here.
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TFormMain::FormShow()
{
    // Posting the event instead of working here lets the window finish appearing first; the
    // pending flag makes the work run at most once for each FormShow.
    m_startupPending = true;
    QCoreApplication::postEvent(this, new QEvent(kStartupEvent));
}

void TFormMain::customEvent(QEvent* e)
{
    if (e->type() == kStartupEvent)
        runStartupWork();
    else
        QWidget::customEvent(e);
}

void TFormMain::runStartupWork()
{
    if (!m_startupPending)
        return;
    m_startupPending = false;
    // The decimal comma is the program's own number format (Numbers.h), independent of any locale.
    m_version->setText(QStringLiteral("Version %1  -  %2").arg(kVersion).arg(QDate::currentDate().year()));
    setWindowTitle(windowTitle() + QStringLiteral("  -  ") + kVersion);

    // Resized to the current window minus the letterhead, then raised, shown and repainted at
    // once, because the work below runs on this thread without returning to the event loop.
    m_lock->setGeometry(0, 87, width(), height() - 87);
    m_lock->raise();
    m_lock->show();
    m_lock->repaint();

    Startup::prepareCertificatesAndRights();

    for (const PageDescriptor& e : pageDescriptors()) {
        // A page that is not built yet keeps its button disabled.
        if (pageIsBuilt(e.objectName) && !e.neverOffered)
            m_buttons.value(e.button)->setEnabled(true);
    }
    m_menuButton->setEnabled(true);

    Startup::loadReferenceLists();

    m_lock->hide();
    // From now on, ShowPage retries the reference lists whenever the database is unavailable.
    m_startupDone = true;
    if (Settings::updateAtStart())
        Startup::searchUpdateIfWanted(settingsPage());
}

void TFormMain::pageButtonClick(const QString& pageName)
{
    const PageDescriptor* e = pageDescriptor(pageName);
    Page* page = findPage(pageName);
    // Names missing from the catalogue, or without a page, are ignored.
    if (!e || !page)
        return;
    // Pages with fixFirst have Fix run on every click of their button, even when that click hides
    // the page.
    if (e->fixFirst)
        page->Fix();
    ShowPage(m_buttons.value(e->button), page, e->title, true);
}

void TFormMain::ShowPage(ClickLabel* button, QWidget* page, const QString& title, bool hideWarning)
{
    // Showing the page that is already shown toggles it off: nothing is current, the headline is
    // blanked and no button stays highlighted.
    if (page == m_current) {
        m_current = nullptr;
        page->hide();
        m_headline->setText(QStringLiteral(" "));
        HighlightMenuButton(nullptr);
        if (hideWarning)
            showWarning(false);
        return;
    }
    // The new page is shown and raised before the old one hides, so there is no moment with
    // neither on screen.
    page->show();
    page->raise();
    if (m_current)
        m_current->hide();
    m_current = page;
    // A database that failed before gets another chance with every page; while it still fails,
    // the warning says so instead of leaving the empty lists to blame the entries.
    if (m_startupDone && databaseUnavailable())
        Startup::loadReferenceLists();
    fillProfileMaterialLists(qobject_cast<Page*>(page));
    m_headline->setText(title);
    HighlightMenuButton(button);
    if (hideWarning)
        showWarning(false);
    // Checked after the hide above, so the database warning survives each page change while the
    // database stays unavailable.
    if (databaseUnavailable())
        showWarning(true, databaseFailureText());
    // The menu stays above any page.
    if (menuOpen()) {
        m_menuShadow->raise();
        m_menu->raise();
    }
}

void TFormMain::HighlightMenuButton(ClickLabel* button)
{
    // All navigation buttons are reset first, so at most one stays bold and underlined; a null
    // button clears them all.
    for (ClickLabel* b : std::as_const(m_buttons)) {
        QFont f = b->font();
        f.setBold(false);
        f.setUnderline(false);
        b->setFont(f);
    }
    if (button) {
        QFont f = button->font();
        f.setBold(true);
        f.setUnderline(true);
        button->setFont(f);
    }
}

bool TFormMain::menuOpen() const
{
    // isHidden rather than isVisible, so the menu counts as open from its show() call regardless
    // of its ancestors' visibility.
    return !m_menu->isHidden();
}

void TFormMain::setMenuLook(MenuLook look)
{
    m_menuLook = look;
    m_menuButton->setPixmap(m_menuPictures[int(look)]);
}

void TFormMain::MainMenuButtonClick()
{
    setMenuLook(MenuLook::Open);
    m_menu->show();
    // The shadow is raised before the menu, so the menu ends on top; repainting at once draws the
    // shadow without waiting for the event loop.
    m_menuShadow->raise();
    m_menu->raise();
    m_menuShadow->show();
    m_menuShadow->repaint();
}

void TFormMain::closeMenu()
{
    // Also resets the button to its normal look, even if the pointer is still over it.
    m_menu->hide();
    m_menuShadow->hide();
    setMenuLook(MenuLook::Normal);
}

void TFormMain::MenuClick(int entry)
{
    // Entries 1–6 open the reference windows and the settings page; each arrives with its module.
    switch (entry) {
    case 5:
        if (auto* settings = settingsPage()) {
            // Fix runs before showing; as with a page button, choosing entry 5 while the settings
            // page is current hides it again.
            settings->Fix();
            ShowPage(nullptr, settings, QStringLiteral("Einstellungen"), true);
        }
        break;
    case 6:
        if (auto* settings = settingsPage()) {
            settings->Fix();
            // Never hides the page, unlike entry 5.
            if (!settings->isVisible())
                ShowPage(nullptr, settings, QStringLiteral("Einstellungen"), true);
            // Runs whether or not the page was already shown: entry 2 is selected and the update
            // search starts with the page's update button.
            settings->selectEntry(2);
            settings->searchUpdate(settings->updateButton());
        }
        break;
    case 1:
    case 2:
    case 3:
    case 4:
        if (RefTableWindow* w = refTableWindow(entry)) {
            w->show();
            w->raise();
            w->activateWindow();
        }
        break;
    case 7:
        // The menu goes first: the export asks for files and shows its progress over the window.
        closeMenu();
        exportOrderInWindow(*this);
        // Returns without the closeMenu below, because the menu was already closed before the work
        // began.
        return;
    case 8:
        closeMenu();
        openVariationWindow(*this);
        return;
    // Any other number only closes the menu.
    default:
        break;
    }
    closeMenu();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    const auto t = event->type();
    // While the menu is open, any mouse press, release or double-click on a widget outside the
    // menu's rectangle closes it. Positions are compared globally, so clicks in other windows
    // count too.
    if ((t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick)
        && menuOpen() && watched->isWidgetType()) {
        const auto* me = static_cast<QMouseEvent*>(event);
        const QPoint local = m_menu->mapFromGlobal(me->globalPosition().toPoint());
        if (!m_menu->rect().contains(local))
            closeMenu();
    }
    // The event is never consumed, so the click still reaches its target; a click on a page button
    // both closes the menu and opens the page.
    return QWidget::eventFilter(watched, event);
}

} // namespace Tessaro
