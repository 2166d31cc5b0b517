#include "engine/board/board.h"
