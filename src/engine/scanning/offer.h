// What the scan has on offer, read from the scan model: the item's place in
// its stage, as the journal records it.
#pragma once

#include "engine/scanning/scan_model.h"

// Stage 1: the group (0 to 9); 2: the letter item (0 to 3, 3 is BACK); 3: the
// prediction-row item (0 BACK, 1 field 0, 2 to 5 the words, 6 MORE); 4: 0 DONE,
// 1 ERASE.
int position_on_offer(const ScanModel& scan);
