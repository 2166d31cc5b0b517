#pragma once
#include "engine/alpha/alpha.h"
