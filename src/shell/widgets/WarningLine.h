#pragma once

#include <QString>

namespace Tessaro {

// The main window's warning line: shown with the text, or hidden.
void showWarning(bool show, const QString& text = {});

} // namespace Tessaro
