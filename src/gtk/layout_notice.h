// What the launcher could not do when it laid out the working directory (a
// full or read-only card): said to the carer in a dialog before the login,
// and the board starts all the same; or, with no working directory to run
// in at all, said before the board ends.
#pragma once

// Shows the text of KIVO_LAYOUT_TROUBLE, when the launcher set it, in a
// warning dialog, and takes the launcher's variables out of the environment
// so that no outside program sees them. The text is shown as it is, cut to a
// dialog's size and made valid UTF-8; nothing in it is read as markup or a
// format. False when the launcher found no working directory for the board
// (KIVO_CANNOT_START): the board must then end, touching nothing.
bool tell_layout_trouble();
