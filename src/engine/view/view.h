// The board as a view: named widgets whose colours and texts the engine
// sets, each access under the toolkit's global lock. The engine keeps its own
// model of what it shows; the view only shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class Colour {
  red,     // the item on offer
  gray,    // idle
  yellow,  // idle colour of the first prediction field
  green,   // DONE once the finished sentence has been chosen
};

enum class WidgetKind {
  group_button,         // 10: the letter groups
  single_button,        // 6: letters 0 to 2, the letter-row BACK, DONE, ERASE
  single_button_label,  // 6: the labels inside the single buttons
  prediction_field,     // 5: the prediction fields; 0 shows the query
  more_button,
  back_button,  // the prediction-row BACK
  sentence_box,
};

struct WidgetRef {
  WidgetKind kind;
  int index = 0;
  bool operator==(const WidgetRef&) const = default;
};

namespace widget {
inline WidgetRef group(int i) { return {WidgetKind::group_button, i}; }
inline WidgetRef single(int i) { return {WidgetKind::single_button, i}; }
inline WidgetRef single_label(int i) { return {WidgetKind::single_button_label, i}; }
inline WidgetRef field(int i) { return {WidgetKind::prediction_field, i}; }
inline const WidgetRef more{WidgetKind::more_button};
inline const WidgetRef back{WidgetKind::back_button};
inline const WidgetRef sentence{WidgetKind::sentence_box};
}  // namespace widget

// The sign that the sentence field shows before a sentence that can take no
// more. It goes before the sentence because the field shows the beginning of
// a long text: after a long sentence it would be out of sight.
inline constexpr std::string_view full_sign = "SENTENCE FULL: ";

// The longest texts that the prediction fields and the sentence field keep.
// The sentence field keeps the longest sentence whole (its 299 characters)
// and the sign before it, so that nothing the sentence holds is hidden or
// left unspoken.
inline constexpr std::size_t field_width = 155;
inline constexpr std::size_t sentence_width = 299 + full_sign.size();

class BoardView {
 public:
  virtual ~BoardView() = default;
  // The toolkit's global lock; every other call is made while holding it.
  virtual void lock() = 0;
  virtual void unlock() = 0;
  // A button is painted through its background, a field through its base.
  virtual void paint(WidgetRef w, Colour c) = 0;
  // Labels and fields; a field keeps at most its width.
  virtual void set_text(WidgetRef w, const std::string& text) = 0;
  // The board rests (true) or wakes (false). The keys taken from other
  // windows are given back while it rests, so that the machine is the
  // carer's again; a view without such keys does nothing.
  virtual void set_resting(bool) {}
};

// Holds the toolkit's global lock for one group of widget accesses. It is never
// held while speaking, waiting, running an outside program or selecting.
class BoardLock {
 public:
  explicit BoardLock(BoardView& board) : board_(board) { board_.lock(); }
  ~BoardLock() { board_.unlock(); }
  BoardLock(const BoardLock&) = delete;
  BoardLock& operator=(const BoardLock&) = delete;

 private:
  BoardView& board_;
};

// Prediction fields `from` to `to` painted grey; the lock is held.
void grey_fields(BoardView& view, int from, int to);
