#include "shell/core/Numbers.h"

#include <QWidget>
