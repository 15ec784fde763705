// Not part of the program: the layer check must refuse this sideways include
// (one section never includes another).
#include "selection/game_list.h"
