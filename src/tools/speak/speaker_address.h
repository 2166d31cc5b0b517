// The address of the board's persistent speaker, as the board hands it to
// the speech scripts (KIVO_SPEAKER): a name beginning with '@' is one of the
// kernel's abstract socket names, which vanish with the speaker and leave no
// file behind; any other is the path of a socket file.
#pragma once

#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>

// The variable of the speech scripts' environment that holds it.
inline constexpr const char* speaker_variable = "KIVO_SPEAKER";

struct SocketAddress {
  sockaddr_un address{};
  socklen_t length = 0;
};

// Nothing when the name is empty or too long for a socket address.
std::optional<SocketAddress> socket_address(const std::string& name);
