#pragma once

// What the settings page's panels share.

#include "shell/core/Folders.h"
#include "shell/core/Settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QUrl>

namespace Tessaro::SettingsPanels {

constexpr int kGroupColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kLocationColumn = 2;

inline QString u(const char* text)
{
    return QString::fromUtf8(text);
}

inline QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint,
                           QRect geometry)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(u(name));
    b->setToolTip(hint);
    b->setGeometry(geometry);
    return b;
}

// Templates in the per-user mask folder are stored by file name, so the catalogue moves with it.
inline QString storedLocation(const QString& full)
{
    const QString folder = Folders::templatesFolder();
    return full.startsWith(folder) ? full.mid(folder.size()) : full;
}

inline QString buildDate()
{
    const QDateTime stamp = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toLocalTime();
    // The month as three letters whatever the locale, with two blanks before the time.
    return QLocale::c().toString(stamp, QStringLiteral("dd MMM yyyy  hh:mm:ss"));
}

inline void showHead(QWidget* top, bool second)
{
    if (auto* kv = top->findChild<QWidget*>(QStringLiteral("head_kv")))
        kv->setVisible(!second);
    if (auto* nex = top->findChild<QWidget*>(QStringLiteral("head_nex")))
        nex->setVisible(second);
}

// Older versions wrote "MechanikAllgemein Boden"; the reports look for "Mechanik Allgemein Boden".
inline void renameOldGroups()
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

inline QLabel* link(QWidget* parent, const char* name, const QString& text, const QString& target,
                    QRect geometry)
{
    auto* l = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(target, text.toHtmlEscaped()), parent);
    l->setObjectName(u(name));
    l->setTextFormat(Qt::RichText);
    l->setGeometry(geometry);
    QObject::connect(l, &QLabel::linkActivated, l,
                     [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    return l;
}

} // namespace Tessaro::SettingsPanels
