#pragma once

class QWidget;

namespace Tessaro {

// Gives the focus back to a field after Qt has finished moving it away. The one refocus guard of
// the program: while it runs, no exit check fires.
void refocusField(QWidget* field);
bool isRefocusing();

} // namespace Tessaro
