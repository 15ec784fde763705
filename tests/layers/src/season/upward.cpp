// Not part of the program: the layer check must refuse this upward include
// (the season files know nothing of the shell).
#include "shell/run.h"
