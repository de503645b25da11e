#include "calculators/layout/MechanikCalc.h"
#include "shell/widgets/Page.h"
