#pragma once

class QObject;

namespace Tessaro {

// Handler of every page's BtnSave and BtnOpen.
void SaveOpenCalculation(QObject* sender);

} // namespace Tessaro
