#include "refdata/RefData.h"

#include <QWidget>
