// The login window "User Name": a name typed or picked from the profiles.
#pragma once

// Shows the login window until a name is accepted (its profile made and its
// configuration copied into the working directory: 1, the window hidden) or
// the window is closed (0).
#include <string>

class Tracer;
class WorkingDirectory;

// The profiles are those of the working directory `dir`; the name accepted
// is put in `user_name`.
int run_login_window(WorkingDirectory& dir, const Tracer& trace, std::string& user_name);
