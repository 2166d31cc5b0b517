// Where the person named on the command line keeps their journal. A carer
// knows the person's name, not the folder: "--user ann" is the folder "ann"
// of the users' folder, which is --users DIR when given, else the users/ of
// the working directory that the installed board uses ($KIVO_HOME, else
// ~/.local/share/kivo). A path (one with a '/', or a folder that is there)
// is taken as it is.
#pragma once

#include <string>

// The folder of `person` (a name or a path); `users` is --users DIR, or empty.
// Empty when it is a name and no users' folder can be told (neither --users,
// KIVO_HOME nor HOME).
std::string person_folder(const std::string& person, const std::string& users);
