// What a run of kivo-speak hands the board's persistent speaker: its own
// argument vector, which the speaker reads as kivo-speak would. The speaker
// answers one byte once the utterance has been heard, its pause after it
// included; a connection that ends without it leaves the run to speak by
// itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using UtteranceRequest = std::vector<std::string>;

// The byte of the answer: said and heard.
constexpr char utterance_heard = 'h';
// A request is its length in four bytes (least significant first) and then
// its body; a longer one is refused.
constexpr std::size_t request_length_bytes = 4;
constexpr std::uint32_t longest_request = 1u << 20;

// The length and the body, ready to be sent.
std::string request_bytes(const UtteranceRequest& request);
// The body's length from the first four bytes; nothing when it is too long.
std::optional<std::uint32_t> request_length(std::string_view head);
// The request of a body, or nothing when it is not one of this version.
std::optional<UtteranceRequest> parse_request(std::string_view body);
