// Whether the switch's presses can reach the board. The toolkit watches the
// window (its keyboard focus, whether it is shown, the keys taken from the X
// server) and says what stands in the way; the scanning thread then tells the
// person and the carer once, aloud and in the sentence field, and says again
// when it hears the switch again. A board whose switch is lost without a word
// would look as if the person had stopped.
#pragma once

#include <mutex>
#include <string>

enum class SwitchBlock {
  none,
  // Another window holds the keyboard focus, and no switch key is taken from
  // the X server.
  focus_elsewhere,
  // The board window is hidden or unmapped.
  window_hidden,
  // Another program holds a switch key or button that the board was to take.
  taken_by_another,
};

// What the sentence field shows while presses cannot reach the board: short
// enough to be read whole in the narrowest board window.
std::string switch_block_notice(SwitchBlock block);
// What the board says then, and once it hears the switch again.
inline const std::string switch_lost_words = "the switch is not heard";
inline const std::string switch_back_words = "the switch is heard again";

class SwitchReach {
 public:
  // The toolkit's thread: what stands in the way from now on.
  void set_block(SwitchBlock block);
  // The toolkit's thread: a switch went down.
  void heard();

  // Whether tell_switch_reach has something to do.
  bool due() const;

  // What tell_switch_reach is to do now; taken once.
  struct Step {
    // Put back what the sentence field showed.
    bool withdraw = false;
    // Show and say that presses cannot reach the board, for `block`.
    bool tell = false;
    SwitchBlock block = SwitchBlock::none;
    // Keep what the sentence field shows first (a second obstacle while the
    // first is shown keeps what the first one kept).
    bool keep = false;
    // Say that the switch is heard again.
    bool again = false;
  };
  Step take();

  // What the sentence field showed before the notice; the scanning thread's
  // alone (see tell_switch_reach).
  std::string kept_sentence;
  bool kept_full = false;

 private:
  bool due_locked() const;

  mutable std::mutex mutex_;
  SwitchBlock block_ = SwitchBlock::none;
  // The current block has been told.
  bool told_ = false;
  // The notice is in the sentence field.
  bool shown_ = false;
  // Told, and the switch not heard since.
  bool again_due_ = false;
  // A switch went down since the last step.
  bool heard_ = false;
};
