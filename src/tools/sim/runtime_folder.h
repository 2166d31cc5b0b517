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

// Tells the speech scripts where kivo-speak, the board's speaker, is (in
// KIVO_SPEAK_PROGRAM, as the board's launcher does), unless it is set: in
// the runtime folder `runtime`, beside this program (a build folder), or in
// <prefix>/libexec/kivo/ for <prefix>/bin/kivo-sim. Without it, the scripts
// speak with espeak-ng.
void find_speaker(const std::string& runtime);
