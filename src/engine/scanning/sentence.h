// Entering into the sentence being composed, and the sentence field that
// shows it.
#pragma once

#include <string>

#include "engine/model/sentence_buffer.h"

struct BoardParts;

enum class SentenceChange { add, erase };

// Adds `text_to_add` as the last entry, or erases the last entry; then shows
// the sentence and brings the personal dictionary up to date. An entry that
// does not fit is answered by speaking "sentence full", and the field shows
// the sign that the sentence is full until an erase or an entry that fits.
void change_sentence(BoardParts& board, SentenceChange change);

// Whether the sentence takes `text` as its next entry (cut to the entry's
// width as an add cuts it).
bool has_room_for(const BoardParts& board, const std::string& text);
bool has_room_for(const SentenceBuffer& sentence, const std::string& text);
