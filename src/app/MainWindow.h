#pragma once

#include "shell/widgets/Clickable.h"

#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QFrame;

namespace Tessaro {

class Page;
class PrintPreview;
class RefTableWindow;
class SettingsPage;

// One entry of the slide-out menu: a gradient panel whose lower colour follows the mouse.
class MenuEntry : public QWidget
{
    Q_OBJECT
public:
    MenuEntry(int number, const QString& caption, QWidget* parent);
    void setSecondColor(int winColor);
    int secondColor() const { return m_second; }
    ClickLabel* label() const { return m_label; }
signals:
    void clicked();
    void entered();
    void left();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    ClickLabel* m_label;
    int m_second;
};

class TFormMain : public QWidget
{
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // False when the program must end at once (a waiting update took over).
    bool loadedOk() const { return m_loadedOk; }

    void ShowPage(ClickLabel* button, QWidget* page, const QString& title, bool hideWarning);
    void HighlightMenuButton(ClickLabel* button);
    // What a page's button does. tessaro-cli and the tools reach a page the navigation never
    // offers through it.
    void pageButtonClick(const QString& pageName);

    QWidget* currentPage() const { return m_current; }
    QString headline() const { return m_headline->text(); }
    bool startupDone() const { return m_startupDone; }
    bool menuOpen() const;
    enum class MenuLook
    {
        Normal,
        Hover,
        Open
    };
    MenuLook menuButtonLook() const { return m_menuLook; }

    // The print preview window, the reference-table window of menu entry 1–4 and the settings page
    // are made when first needed (hidden) and live as long as the main window.
    PrintPreview* printPreview();
    RefTableWindow* refTableWindow(int entry);
    SettingsPage* settingsPage();

    // Runs the start-up work now if it is still pending (tests and tessaro-cli).
    void runStartupWork();

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void showEvent(QShowEvent* e) override;
    void customEvent(QEvent* e) override;

private:
    void Loaded();
    void FormShow();
    void buildNavigation();
    void buildHeadline();
    void buildMenu();
    void buildPages();
    void MainMenuButtonClick();
    void MenuClick(int entry);
    void closeMenu();
    void setMenuLook(MenuLook look);

    bool m_loadedOk = true;
    bool m_startupPending = false;
    bool m_startupDone = false;
    bool m_shownOnce = false;
    QPointer<QWidget> m_current;
    QLabel* m_headline = nullptr;
    QLabel* m_warning = nullptr;
    ClickLabel* m_menuButton = nullptr;
    QPixmap m_menuPictures[3];
    MenuLook m_menuLook = MenuLook::Normal;
    QFrame* m_menu = nullptr;
    QWidget* m_menuShadow = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_lock = nullptr;
    QHash<QString, ClickLabel*> m_buttons; // page buttons by control name
    SettingsPage* m_settingsPage = nullptr;
    PrintPreview* m_printPreview = nullptr;
    RefTableWindow* m_refWindows[4] = {};
};

} // namespace Tessaro
