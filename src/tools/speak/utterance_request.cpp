#include "tools/speak/utterance_request.h"

namespace {

// The body starts with this, so that a speaker of another version refuses it
// rather than reads it otherwise; each field ends with a NUL.
constexpr std::string_view version = "kivo-speak 1";

}  // namespace

std::string request_bytes(const UtteranceRequest& request) {
  std::string body(version);
  body += '\0';
  for (const auto& arg : request) {
    body += arg;
    body += '\0';
  }
  std::string out;
  for (std::size_t i = 0; i < request_length_bytes; ++i) out += static_cast<char>((body.size() >> (8 * i)) & 0xff);
  return out + body;
}

std::optional<std::uint32_t> request_length(std::string_view head) {
  if (head.size() != request_length_bytes) return std::nullopt;
  std::uint32_t length = 0;
  for (std::size_t i = 0; i < request_length_bytes; ++i) {
    length |= static_cast<std::uint32_t>(static_cast<unsigned char>(head[i])) << (8 * i);
  }
  if (length > longest_request) return std::nullopt;
  return length;
}

std::optional<UtteranceRequest> parse_request(std::string_view body) {
  std::vector<std::string> fields;
  while (!body.empty()) {
    std::size_t end = body.find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    fields.emplace_back(body.substr(0, end));
    body.remove_prefix(end + 1);
  }
  if (fields.empty() || fields[0] != version) return std::nullopt;
  return UtteranceRequest(fields.begin() + 1, fields.end());
}
