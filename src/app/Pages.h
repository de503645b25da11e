#pragma once

#include <QString>

class QWidget;

namespace Tessaro {

class Page;

// Builds the page of that name; null for a page that is not built yet.
Page* createPage(const QString& objectName, QWidget* parent);
bool pageIsBuilt(const QString& objectName);

} // namespace Tessaro
