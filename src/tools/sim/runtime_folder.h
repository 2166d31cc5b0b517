// Where kivo-sim takes the speech scripts, speech.conf and word lists from
// when --runtime does not say: found at run time, so that the installed
// program never depends on the tree it was built from.
#pragma once

#include <string>

// The current directory when it is a board's working directory; else the
// shipped files beside the program: <prefix>/share/kivo for <prefix>/bin/kivo-sim
// (the package, or a copy unpacked anywhere), runtime/ beside it in a build
// folder (a link to the source tree's runtime/ that the build makes).
// Throws std::runtime_error when none of them is there.
std::string default_runtime();
