// What kivo-speak hands the persistent speaker: its argument vector comes
// through whole, whatever bytes the text holds, and what is not a request of
// this version is refused rather than read otherwise.
#include <gtest/gtest.h>

#include "tools/speak/speaker_address.h"
#include "tools/speak/utterance_request.h"

namespace {

// Packs a request and unpacks it again: the length prefix is split off, must count exactly the
// bytes behind it, and only then is the rest parsed. The tests below send argument vectors through
// it, then give hand-made bodies and prefixes straight to the decoding functions. The last test
// checks separately how a socket name becomes an address.
std::optional<UtteranceRequest> round_trip(const UtteranceRequest& request) {
  std::string bytes = request_bytes(request);
  std::optional<std::uint32_t> length = request_length(bytes.substr(0, request_length_bytes));
  if (!length || *length != bytes.size() - request_length_bytes) return std::nullopt;
  return parse_request(std::string_view(bytes).substr(request_length_bytes));
}

TEST(UtteranceRequest, TheArgumentsComeThroughWhole) {
  const std::vector<UtteranceRequest> requests = {
      {},
      {"--voice", "en+f3", "--speed", "120", "--", "i want water"},
      {"--ssml", "--", "<speak><say-as interpret-as=\"characters\">&amp;</say-as></speak>"},
      {"--", ""},
      {"--", std::string(70000, 'a')},
  };
  for (const auto& request : requests) {
    std::optional<UtteranceRequest> got = round_trip(request);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, request);
  }
}

TEST(UtteranceRequest, WhatIsNotARequestOfThisVersionIsRefused) {
  using namespace std::string_literals;
  // Each body fails in one way: empty, another version number, no zero byte after the version, no
  // zero byte after the last argument. The s suffix keeps the whole literal; a plain one would end
  // at its first zero byte.
  for (const std::string& body : {""s, "kivo-speak 2\0--\0b\0"s, "kivo-speak 1"s, "kivo-speak 1\0--\0b"s}) {
    EXPECT_FALSE(parse_request(body)) << body;
  }
  EXPECT_TRUE(parse_request("kivo-speak 1\0--\0b\0"s));
}

TEST(UtteranceRequest, ATooLongRequestIsRefusedByItsLength) {
  // The prefix holds the lowest byte first: 01 00 10 00 is 1048577, one above the longest length
  // accepted below, 1048576.
  EXPECT_FALSE(request_length(std::string("\x01\x00\x10\x00", 4)));
  EXPECT_EQ(request_length(std::string("\x00\x00\x10\x00", 4)), longest_request);
  EXPECT_FALSE(request_length("abc"));
}

TEST(SpeakerAddress, AbstractNamesAndPaths) {
  auto abstract = socket_address("@kivo-speaker-1");
  ASSERT_TRUE(abstract);
  EXPECT_EQ(abstract->address.sun_path[0], '\0');
  // The name follows a zero byte, so it is compared by its length; as a C string sun_path would
  // look empty.
  EXPECT_EQ(std::string(abstract->address.sun_path + 1, 14), "kivo-speaker-1");
  auto path = socket_address("/tmp/kivo.socket");
  ASSERT_TRUE(path);
  EXPECT_STREQ(path->address.sun_path, "/tmp/kivo.socket");
  for (const std::string& refused : {std::string(), std::string("@"), std::string(200, 'a')}) {
    EXPECT_FALSE(socket_address(refused)) << refused;
  }
}

}  // namespace
