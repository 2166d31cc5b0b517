// The audio as a WAV file (PCM, 16-bit mono), as espeak-ng writes one.
#pragma once

#include <string>

#include "tools/speak/audio.h"

// The whole file's content.
std::string wav_content(const Audio& audio);
// False when the file cannot be written.
bool write_wav(const std::string& path, const Audio& audio);
