// The logged-in user, shared by the login window and the board.
#pragma once

#include <string>

// The name taken from the login window's name field when OK was pressed:
// one folder name of at most ten characters.
extern std::string user_name;
// The user's profile folder: "users/" followed by the name.
extern std::string dir_name;
