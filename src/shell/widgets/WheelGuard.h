#pragma once

class QWidget;

namespace Tessaro {

// Scrolling over a page or the preview must never change an input on the way: a guarded combo box
// or spin box takes the mouse wheel only while it has the focus, and the wheel no longer gives it
// the focus. An unfocused input passes the wheel on to what lies under it.
void guardWheel(QWidget* input);

} // namespace Tessaro
