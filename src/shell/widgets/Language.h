#pragma once

namespace Tessaro {

// The program speaks German whatever the user's locale: Qt's own German texts for its standard
// buttons and dialogs, loaded once per process before the first window. False when they are
// missing from the system; Qt's English texts stay then.
bool useGermanStandardTexts();

} // namespace Tessaro
