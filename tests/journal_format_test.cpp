// The journal's lines read back as the board writes them: every field that
// the report reads comes back from the line that wrote it, and a line that
// is not one the board writes gives nothing where it differs.
#include <deque>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/journal/format.h"

namespace {

// A line as the writer ends it, read back without its line feed.
std::optional<JournalLine> read_back(const std::string& line) {
  // back() needs a line that is not empty. The line feed is checked first because the next step
  // cuts the last character whatever it is.
  EXPECT_EQ(line.back(), '\n');
  // A deque never moves what it holds: the views stay good.
  static std::deque<std::string> kept;
  // Callers pass temporaries that are gone once their statement ends, while the line read is used
  // after it. The text is therefore kept in static storage, and the copy kept is the one that is
  // read.
  kept.push_back(line.substr(0, line.size() - 1));
  return JournalLine::read(kept.back());
}

// The version is compared as a whole field. A further field after a tab is let through, but "1x",
// another number or no number at all is refused.
TEST(JournalFormat, TheHeaderIsReadAsThisVersion) {
  std::string header = journal_header_line();
  EXPECT_EQ(header, "#kivo-journal\t1\n");
  EXPECT_TRUE(is_journal_header(header.substr(0, header.size() - 1)));
  EXPECT_TRUE(is_journal_header("#kivo-journal\t1\tlater"));
  EXPECT_FALSE(is_journal_header("#kivo-journal\t2"));
  EXPECT_FALSE(is_journal_header("#kivo-journal"));
  EXPECT_FALSE(is_journal_header("#kivo-journal\t1x"));
  EXPECT_FALSE(is_journal_header("10:00:00.000\tstart"));
}

TEST(JournalFormat, TheStartLineGivesBackWhatItRecords) {
  // The values differ wherever two fields could be mistaken for each other: 1500 is the dwell and
  // 1200 that of the groups. The stamp comes from 36000000 ms, which is 10 hours of 3600000 ms.
  JournalStart setup{"desktop", 1500, true, "ABC DEF", 200, 30, 4, "first", 1200, 4};
  std::string line = journal_line(36000000, start_fields(setup));
  EXPECT_EQ(line, "10:00:00.000\tstart\tdesktop\t1500\tspell\tABC DEF\t200\t30\t4\tfirst\t1200\t4\n");
  auto read = read_back(line);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ms_of_day(), 36000000);
  EXPECT_EQ(read->event(), JournalEvent::start);
  EXPECT_EQ(read->start_waited_dwell_ms(), 1500);
  EXPECT_EQ(read->start_debounce_ms(), 30);
  EXPECT_EQ(read->start_cue(), "first");
  EXPECT_EQ(read->start_waited_group_dwell_ms(), 1200);
  EXPECT_EQ(read->start_next_words(), 4);
}

TEST(JournalFormat, AnOlderStartLineLacksItsLaterFields) {
  // The line ends after its three switch numbers. It still reads as a start, and each field past
  // its end gives nullopt rather than a zero or a refusal of the line.
  auto read = JournalLine::read("10:00:00.000\tstart\tdesktop\t1500\tword\tABC DEF\t0\t0\t0");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->start_waited_dwell_ms(), 1500);
  EXPECT_EQ(read->start_cue(), std::nullopt);
  EXPECT_EQ(read->start_waited_group_dwell_ms(), std::nullopt);
  EXPECT_EQ(read->start_next_words(), std::nullopt);
}

TEST(JournalFormat, EachEventLineGivesBackItsFields) {
  auto press = read_back(journal_line(1, press_fields(3, 2, 450)));
  ASSERT_TRUE(press);
  EXPECT_EQ(press->event(), JournalEvent::press);
  EXPECT_EQ(press->press_since_offer_ms(), 450);

  auto select = read_back(journal_line(2, select_fields(SelectionKind::recalled)));
  ASSERT_TRUE(select);
  EXPECT_EQ(select->event(), JournalEvent::select);
  EXPECT_EQ(select->selection(), SelectionKind::recalled);

  // Both values are tried, since a reader that gave one fixed answer for the last field would pass
  // with either alone.
  for (bool recalled : {false, true}) {
    auto sentence = read_back(journal_line(3, sentence_fields(4, 3, 12, 2, recalled)));
    ASSERT_TRUE(sentence);
    EXPECT_EQ(sentence->event(), JournalEvent::sentence);
    auto fields = sentence->finished_sentence();
    // The fields come back together or not at all, so they are checked before they are used.
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->entries, 4);
    EXPECT_EQ(fields->words, 3);
    EXPECT_EQ(fields->characters, 12);
    EXPECT_EQ(fields->from_predictions, 2);
    EXPECT_EQ(fields->recalled, recalled);
  }

  auto midnight = read_back(journal_line(4, midnight_fields(2)));
  ASSERT_TRUE(midnight);
  EXPECT_EQ(midnight->event(), JournalEvent::midnight);
  EXPECT_EQ(midnight->midnight_days(), 2);

  struct Plain {
    std::string fields;
    JournalEvent event;
  };
  // These events are told by their name alone here. The text of the fields is printed on a failure
  // to show which row it was.
  for (const auto& [fields, event] :
       {Plain{length_fields(2, 5), JournalEvent::length}, Plain{std::string(rest_fields), JournalEvent::rest},
        Plain{std::string(wake_fields), JournalEvent::wake}, Plain{std::string(close_fields), JournalEvent::close}}) {
    auto read = read_back(journal_line(5, fields));
    ASSERT_TRUE(read) << fields;
    EXPECT_EQ(read->event(), event) << fields;
  }
}

TEST(JournalFormat, WhatNoBoardWritesGivesNothing) {
  struct Case {
    const char* line;
    bool read;
  };
  // A line needs a full time of day and an event after it: a lone stamp, hour 25 and a stamp
  // without seconds are all refused. An event with an unknown name is still a line, read as other.
  for (const auto& [line, read] : {Case{"10:00:00.000", false}, Case{"25:00:00.000\tpress\t1\t1\t1", false},
                                   Case{"10:00\tpress\t1\t1\t1", false}, Case{"10:00:00.000\tbogus\t1", true}}) {
    EXPECT_EQ(JournalLine::read(line).has_value(), read) << line;
  }
  EXPECT_EQ(JournalLine::read("10:00:00.000\tbogus\t1")->event(), JournalEvent::other);
  // A bad field does not spoil its line: the press is read, and only the number is missing. A sign
  // before the digits or a letter after them is enough for that.
  EXPECT_EQ(JournalLine::read("10:00:00.000\tpress\t1\t1\t-5")->press_since_offer_ms(), std::nullopt);
  EXPECT_EQ(JournalLine::read("10:00:00.000\tpress\t1\t1\t5x")->press_since_offer_ms(), std::nullopt);
  EXPECT_EQ(JournalLine::read("10:00:00.000\tselect")->selection(), std::nullopt);
  EXPECT_EQ(JournalLine::read("10:00:00.000\tselect\tnothing")->selection(), std::nullopt);
  // Four numbers are there but not the word that tells composed from recalled, so the whole
  // sentence is withheld rather than given in part.
  EXPECT_EQ(JournalLine::read("10:00:00.000\tsentence\t1\t2\t3\t4")->finished_sentence(), std::nullopt);
}

}  // namespace
