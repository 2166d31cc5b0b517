/*
 * Hands one request to a listening speaker over a new Unix socket and blocks until its one-byte
 * answer or the connection's end. Failures come back as false, so that the caller can still speak.
 */
#include "tools/speak/speaker_client.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/system/owned_fd.h"
#include "tools/speak/speaker_address.h"

namespace {

bool send_all(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a speaker that has gone into an error here; SIGPIPE would end the run
    // before it could speak itself.
    ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool heard_through_speaker(const std::string& address, const UtteranceRequest& request) {
  std::optional<SocketAddress> to = socket_address(address);
  if (!to) return false;
  OwnedFd s(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (s.get() < 0 || connect(s.get(), reinterpret_cast<const sockaddr*>(&to->address), to->length) != 0) return false;
  if (!send_all(s.get(), request_bytes(request))) return false;
  char answer = 0;
  ssize_t n;
  do {
    n = recv(s.get(), &answer, 1, 0);
  } while (n < 0 && errno == EINTR);
  return n == 1 && answer == utterance_heard;
}
