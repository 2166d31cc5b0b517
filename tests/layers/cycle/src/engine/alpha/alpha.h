#pragma once
#include "engine/beta/beta.h"
