// How many cores this process may run on: those of its CPU affinity (a run
// started under taskset or in a limited container gets fewer), at least one.
#pragma once

unsigned usable_cores();
