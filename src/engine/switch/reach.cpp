#include "engine/switch/reach.h"

std::string switch_block_notice(SwitchBlock block) {
  switch (block) {
    case SwitchBlock::none: break;
    case SwitchBlock::focus_elsewhere: return "SWITCH NOT HEARD: click KIVO's title bar to give it the focus";
    case SwitchBlock::window_hidden: return "SWITCH NOT HEARD: the board window is hidden";
    case SwitchBlock::taken_by_another: return "SWITCH NOT HEARD: another program holds a switch key or button";
  }
  return "";
}

void SwitchReach::set_block(SwitchBlock block) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Another obstacle is told again.
  if (block != block_) told_ = false;
  block_ = block;
}

void SwitchReach::heard() {
  std::lock_guard<std::mutex> lock(mutex_);
  heard_ = true;
}

bool SwitchReach::due() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return due_locked();
}

bool SwitchReach::due_locked() const {
  if (heard_ && again_due_) return true;
  if (block_ == SwitchBlock::none) return shown_;
  return !told_;
}

SwitchReach::Step SwitchReach::take() {
  std::lock_guard<std::mutex> lock(mutex_);
  Step step;
  // A switch that is heard answers the notice, even while the obstacle
  // stays (a mouse click reaches the board whatever has the focus); the
  // obstacle is then not told again.
  if (heard_ && again_due_) {
    step.again = true;
    step.withdraw = shown_;
    again_due_ = false;
    shown_ = false;
  }
  heard_ = false;
  if (block_ == SwitchBlock::none) {
    step.withdraw = step.withdraw || shown_;
    shown_ = false;
  } else if (!told_ && !step.again) {
    step.tell = true;
    step.block = block_;
    step.keep = !shown_;
    told_ = true;
    shown_ = true;
    again_due_ = true;
  }
  return step;
}
