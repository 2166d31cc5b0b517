#include "tools/speak/speaker_address.h"

#include <cstddef>
#include <cstring>

std::optional<SocketAddress> socket_address(const std::string& name) {
  SocketAddress out;
  out.address.sun_family = AF_UNIX;
  bool abstract = !name.empty() && name[0] == '@';
  // A path needs room for its closing NUL; an abstract name has none.
  if (name.size() <= (abstract ? 1u : 0u) || name.size() + (abstract ? 0 : 1) > sizeof out.address.sun_path) {
    return std::nullopt;
  }
  std::memcpy(out.address.sun_path, name.data(), name.size());
  if (abstract) out.address.sun_path[0] = '\0';
  out.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + (abstract ? 0 : 1));
  return out;
}
