/*
 * Defines one function that depends only on the core numbers header.
 */
#include "shell/core/Numbers.h"

Tessaro::Real layerProbe()
{
    return 1;
}
