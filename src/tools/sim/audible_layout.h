// Whether a layout can be heard as itself: a person who only listens tells a
// group from every other by its announcement, and hears in it what it holds.
#pragma once

#include <string>
#include <vector>

#include "engine/model/group_settings.h"
#include "tools/sim/simulation.h"

// Why the layout cannot be heard as itself under `cue`, one reason a line;
// none when it can. A group that holds TEMP, UNDO or the blanks among letters
// is spelled as characters it does not show; two groups announced alike
// cannot be told apart; under cue first two groups that begin alike would
// sound alike (the board spells them out, but a layout for cue first is
// meant to be heard by its first letters).
std::vector<std::string> unheard_reasons(const Layout& layout, GroupCue cue = GroupCue::spell);

// The reasons as one message, empty when there are none.
std::string unheard_message(const Layout& layout, GroupCue cue = GroupCue::spell);
