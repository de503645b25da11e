#pragma once

#include "shell/core/Numbers.h"

#include <QStringList>

class QObject;
class QWidget;
class QLineEdit;
class QComboBox;

namespace Tessaro {

class Page;

// Only these exact kinds are fields; spin boxes and other subclasses are not.
bool isPlainEdit(const QObject* object);
bool isPlainCombo(const QObject* object);
bool isField(const QObject* object);
// An edit whose placeholder text is exactly "optional" is never required.
bool isOptionalEdit(const QObject* object);
// The widget's own visibility flag, whatever its parents do.
bool ownVisible(const QWidget* widget);

// Fields of a panel (its direct children) or, for an empty panel name, of the whole page,
// in creation order.
QList<QWidget*> pageFields(const Page* page, const QString& panelName);

bool validateField(QWidget* control);
// The entry of a combo box's list that a text names, compared as validateField compares (an exact
// match first, else the letter case of A to Z ignored); -1 when there is none.
int findListEntry(const QComboBox* combo, const QString& text);
// The page's own members clearPanel and requiredFilled are the way pages call these two.
bool checkRequiredFields(bool warn, const Page* page, const QString& panelName);
bool checkFieldGroup(const Page* page, const QString& panelName, const QString& prefix);
void clearFields(Page* page, const QString& panelName, const QStringList& exceptions);

// Text of a field or label by control name on a page; used by the report filling of calculators.
QString fieldText(const Page* page, const QString& name);

} // namespace Tessaro
