#include "CalcFile.h"

namespace Tessaro {

void SaveOpenCalculation(QObject*)
{
}

} // namespace Tessaro
